#pragma once

#include <gtest/gtest.h>

#include <string>

#include "bridge/TestJvm.h"
#include "engine/services/JniHelper.h"

// A fixture Base with the recording Java host behind the bridge: the host's AdsController and
// CPController in the test VM, every call they get recorded by gstest.Recorder.
template <typename Base> class WithRecordingHost : public Base {
protected:
    static constexpr const char* kRecorder = "gstest/Recorder";

    void SetUp() override {
        Base::SetUp();
        if (this->IsSkipped()) return;
        ASSERT_NE(testJvm(), nullptr);
        engine::JniHelper::setJavaVM(testJvm());
        callStaticVoid(kRecorder, "install", "()V", 0);
    }
    void TearDown() override {
        if (!this->IsSkipped()) engine::JniHelper::setJavaVM(nullptr);
        Base::TearDown();
    }
    // The host calls since the last take, one a line.
    static std::string calls() { return callStaticString(kRecorder, "take", "()Ljava/lang/String;"); }
};
