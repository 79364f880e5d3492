// The stage and replay records byte for byte.
#include <gtest/gtest.h>

#include "field/StageData.h"
#include "replay/ReplayData.h"

using namespace quillane;

TEST(StageRecord, placeholder) { EXPECT_EQ(TStageData::kSize, 272u); }
