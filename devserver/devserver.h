// The local test server: a gateway and an account web service on loopback.
#pragma once
