#include "pimatch/dialogue.hpp"

#include <gtest/gtest.h>
