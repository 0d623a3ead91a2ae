#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/platform/SettingsStore.h"
#include "engine_platform/TempDir.h"
#include "meta/GameData.h"

// A fresh settings file and a fixed clock for every test; GameData is created on first use.
class GameDataTest : public testing::Test {
protected:
    static constexpr int64_t kNow = 1766448123; // 23 Dec 2025, mid-morning UTC

    void SetUp() override {
        ASSERT_TRUE(store().open(dbPath()));
        GameData::setTimeSource([this] { return now; });
    }
    void TearDown() override {
        delete GameData::getInstance();
        GameData::setTimeSource({});
        store().open(":memory:");
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
    std::string dbPath() const { return dir.path() + "settings.db"; }
    GameData& data() { return *GameData::getInstance(); }
    // Forgets the in-memory object, as a restart would, and reads the store again.
    GameData& restart() {
        delete GameData::getInstance();
        return data();
    }

    TempDir dir;
    int64_t now = kNow;
};
