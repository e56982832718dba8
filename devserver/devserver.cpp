#include "devserver/devserver.h"
