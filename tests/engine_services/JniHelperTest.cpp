/*
 * Checks the JNI helper against a real Java VM: looking up static methods, calling them, and
 * failing cleanly. The VM is started once and shared, while the fixture hands it to JniHelper
 * before each test and takes it away afterwards, so tests can also run the helper without one. A
 * successful lookup fills a JniMethodInfo with the environment, class and method that the call
 * needs. The caller then releases the class reference.
 */
#include <gtest/gtest.h>

#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/services/JniHelper.h"
#include "engine_platform/LogCapture.h"
#include "engine_services/TestJavaVm.h"

using engine::JniHelper;
using engine::JniMethodInfo;

// The VM allocates for its lifetime and is never destroyed; under LeakSanitizer that is not ours.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this hook by its unmangled name, hence extern "C".
    return "leak:libjvm.so\n";
}

namespace {

// One VM per process (the invocation API allows no second one), started on first use with the
// probe class on its class path.
JavaVM* testVm() {
    // The static keeps a failed start too: a null stays null, and each later test stops at the
    // assertion in SetUp.
    static JavaVM* vm = startTestJavaVm(GS_JNI_CLASSPATH);
    return vm;
}

class JniHelperTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testVm(), nullptr);
        JniHelper::setJavaVM(testVm());
    }
    void TearDown() override { JniHelper::setJavaVM(nullptr); }
};

std::string callGreet(const JniMethodInfo& info, const char* name) {
    JNIEnv* env = info.env;
    jstring argument = env->NewStringUTF(name);
    auto result = static_cast<jstring>(env->CallStaticObjectMethod(info.classId, info.methodId, argument));
    // The text is copied out before the references are released. This native thread never returns
    // to Java, so local references would otherwise pile up.
    std::string text = JniHelper::toString(env, result);
    env->DeleteLocalRef(result);
    env->DeleteLocalRef(argument);
    return text;
}

} // namespace

TEST_F(JniHelperTest, FindsAndCallsStaticMethods) {
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "gstest/Probe", "answer", "()I"));
    EXPECT_EQ(info.env->CallStaticIntMethod(info.classId, info.methodId), 42);
    // Released before info is filled again, since the next lookup overwrites the only handle to
    // it.
    info.env->DeleteLocalRef(info.classId);

    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "gstest/Probe", "greet",
                                               "(Ljava/lang/String;)Ljava/lang/String;"));
    EXPECT_EQ(callGreet(info, "bridge"), "hello bridge");
    EXPECT_EQ(JniHelper::toString(info.env, nullptr), "");
    info.env->DeleteLocalRef(info.classId);
}

TEST_F(JniHelperTest, WorksFromAThreadTheVmHasNotSeen) {
    int answer = 0;
    // A JNIEnv and local references belong to one thread, so the lookup, call and release all
    // happen in here. If the lookup fails, answer stays 0 and the check after the join reports it.
    std::thread caller([&answer] {
        JniMethodInfo info;
        if (!JniHelper::getStaticMethodInfo(info, "gstest/Probe", "answer", "()I")) return;
        answer = info.env->CallStaticIntMethod(info.classId, info.methodId);
        info.env->DeleteLocalRef(info.classId);
    });
    caller.join();
    EXPECT_EQ(answer, 42);
}

TEST_F(JniHelperTest, MissingClassOrMethodIsReportedAndLeavesNoPendingException) {
    struct Case {
        const char* classPath;
        const char* method;
        const char* signature;
    };
    const std::vector<Case> cases = {
        {"gstest/NoSuchClass", "answer", "()I"},
        {"gstest/Probe", "noSuchMethod", "()V"},
        {"gstest/Probe", "answer", "()V"}, // right name, wrong signature
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.classPath) + "." + c.method + c.signature);
        // A fresh capture per case, so a line logged for an earlier one cannot satisfy the check.
        LogCapture log;
        JniMethodInfo info;
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.classPath, c.method, c.signature));
        EXPECT_EQ(info.env, nullptr);
        EXPECT_EQ(info.classId, nullptr);
        EXPECT_EQ(info.methodId, nullptr);
        // With an exception pending, most further JNI calls are not allowed, so the helper must
        // clear it.
        EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck());
        EXPECT_TRUE(log.contains(c.classPath));
    }
}

TEST_F(JniHelperTest, WithoutAVmEverythingIsMissing) {
    JniHelper::setJavaVM(nullptr);
    JniMethodInfo info;
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "gstest/Probe", "answer", "()I"));
}

TEST_F(JniHelperTest, LoadHookKeepsTheVm) {
    JniHelper::setJavaVM(nullptr);
    // Called directly, as the VM does when it loads a native library; the result is the JNI
    // version the library asks for.
    EXPECT_GE(JNI_OnLoad(testVm(), nullptr), JNI_VERSION_1_6);
    EXPECT_EQ(JniHelper::getJavaVM(), testVm());
    JniMethodInfo info;
    EXPECT_TRUE(JniHelper::getStaticMethodInfo(info, "gstest/Probe", "answer", "()I"));
    info.env->DeleteLocalRef(info.classId);
}
