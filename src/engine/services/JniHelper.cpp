#include "engine/services/JniHelper.h"

#include <atomic>

#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

std::atomic<JavaVM*> gVm{nullptr};

// Detaches a thread we attached when that thread ends, so the VM can shut down cleanly.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};

thread_local AttachedThread tAttached;

// Clears a pending Java exception (ClassNotFoundException, NoSuchMethodError...) so the next
// JNI call on this thread is legal; true when there was one.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Where AttachCurrentThread writes the environment. OpenJDK's <jni.h> declares the slot void**,
// Android's (also what a Linux build without a JDK compiles against) JNIEnv**: this converts to
// whichever the header at hand asks for, whatever the platform.
struct EnvSlot {
    JNIEnv** env;
    operator JNIEnv**() const { return env; }
    operator void**() const { return reinterpret_cast<void**>(env); }
};

} // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    gVm = vm;
}

JavaVM* JniHelper::getJavaVM() {
    return gVm;
}

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = gVm;
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) {
        log("jni: cannot get the environment (%d)", static_cast<int>(state));
        return nullptr;
    }
    const jint attached = vm->AttachCurrentThread(EnvSlot{&env}, nullptr);
    if (attached != JNI_OK) {
        log("jni: cannot attach the thread (%d)", static_cast<int>(attached));
        return nullptr;
    }
    tAttached.vm = vm;
    return env;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature) {
    info = {};
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass classId = env->FindClass(classPath);
    if (clearException(env) || !classId) {
        log("jni: class %s not found", classPath);
        return false;
    }
    jmethodID methodId = env->GetStaticMethodID(classId, methodName, signature);
    if (clearException(env) || !methodId) {
        log("jni: static method %s.%s%s not found", classPath, methodName, signature);
        env->DeleteLocalRef(classId);
        return false;
    }
    info = {env, classId, methodId};
    return true;
}

std::string JniHelper::toString(JNIEnv* env, jstring text) {
    if (!text) return "";
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return ""; // out of memory; the VM has an exception pending
    std::string result = chars;
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

} // namespace engine

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::JniHelper::setJavaVM(vm);
    return engine::kJniVersion;
}
