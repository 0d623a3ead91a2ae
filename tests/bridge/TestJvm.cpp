#include "bridge/TestJvm.h"

#include <gtest/gtest.h>

#include "engine/services/JniHelper.h"
#include "engine_services/TestJavaVm.h"

using engine::JniHelper;
using engine::JniMethodInfo;

// The VM allocates for its lifetime and is never destroyed; under LeakSanitizer that is not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n";
}

JavaVM* testJvm() {
    // -Xcheck:jni makes the VM check every JNI call the bridge makes; a small heap lets a test
    // make the VM fail to create a string, as a phone short of memory would.
    static JavaVM* vm = startTestJavaVm(GS_BRIDGE_CLASSPATH, {"-Xcheck:jni", "-Xmx64m"});
    return vm;
}

namespace {

// Runs call with the method found, then checks Java threw nothing.
template <typename Call>
void withMethod(const char* classPath, const char* method, const char* signature, Call call) {
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, classPath, method, signature))
        << classPath << "." << method;
    call(info);
    EXPECT_FALSE(info.env->ExceptionCheck()) << classPath << "." << method << " threw";
    info.env->ExceptionClear();
    info.env->DeleteLocalRef(info.classId);
}

} // namespace

void callStaticVoid(const char* classPath, const char* method, const char* signature, int argument) {
    withMethod(classPath, method, signature,
               [&](JniMethodInfo& m) { m.env->CallStaticVoidMethod(m.classId, m.methodId, jint(argument)); });
}

int callStaticInt(const char* classPath, const char* method, const char* signature) {
    int result = 0;
    withMethod(classPath, method, signature,
               [&](JniMethodInfo& m) { result = m.env->CallStaticIntMethod(m.classId, m.methodId); });
    return result;
}

std::string callStaticString(const char* classPath, const char* method, const char* signature) {
    std::string result;
    withMethod(classPath, method, signature, [&](JniMethodInfo& m) {
        auto text = static_cast<jstring>(m.env->CallStaticObjectMethod(m.classId, m.methodId));
        if (!m.env->ExceptionCheck()) result = JniHelper::toString(m.env, text);
        if (text) m.env->DeleteLocalRef(text);
    });
    return result;
}
