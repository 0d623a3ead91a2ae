#pragma once

#include "RenderFixtures.h"
#include "UiFixture.h"

#include "engine/layout/LayoutReader.h"
#include "engine/render/SpriteFrameCache.h"

#include <string>

// Layout files written by the test into a scratch asset folder, read with a fresh reader cache.
class LayoutTest : public UiTest {
protected:
    void TearDown() override {
        engine::LayoutReader::purgeCache();
        UiTest::TearDown();
    }
    // A whole document around a root node object (and an optional timeline object).
    void writeLayout(const std::string& name, const std::string& root,
                     const std::string& timeline = "") const {
        dir.write(name, R"({"format": "gleamseeker.layout", "version": 1, "root": )" + root +
                            (timeline.empty() ? "" : R"(, "timeline": )" + timeline) + "}");
    }

    render_test::AssetDir dir;
};
