#include "settings/ParamList.h"

#include <gtest/gtest.h>
