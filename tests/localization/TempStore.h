/*
 * Gives a test its own folder holding a settings file and any text files it writes, and puts the
 * folder on the search path. A derived fixture that overrides TearDown has to call this one too,
 * or the path and folder stay behind.
 */
#pragma once

#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// A fresh settings file and search path per test, so stored choices never leak between tests.
class TempStore : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("gs_l10n_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(engine::SettingsStore::getInstance().open((dir / "settings.db").string()));
        // Taken before the folder is added, so that TearDown puts back the list without it.
        savedPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().addSearchPath(dir.string(), true);
    }
    void TearDown() override {
        engine::FileUtils::getInstance().setSearchPaths(savedPaths);
        std::filesystem::remove_all(dir);
    }
    void writeFile(const std::string& name, const std::string& text) {
        // Binary mode keeps line ends exactly as the test wrote them.
        std::ofstream(dir / name, std::ios::binary) << text;
    }

    std::filesystem::path dir;
    std::vector<std::string> savedPaths;
};
