// What nearly every test source includes, over what every source file includes. Files still include what they use.
#pragma once

#include "precompiled.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
