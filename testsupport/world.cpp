#include "testsupport/world.h"
