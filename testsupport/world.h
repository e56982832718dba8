// Test fixtures shared by the folders' tests.
#pragma once
