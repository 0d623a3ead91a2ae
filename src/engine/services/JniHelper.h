#pragma once

#include <jni.h>

#include <string>

namespace engine {

// What a static Java call needs. The caller deletes classId (a local reference) when done.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classId = nullptr;
    jmethodID methodId = nullptr;
};

// Finds static Java methods when the library runs inside a Java VM: the VM is stored by
// JNI_OnLoad when Java loads the library, or handed over by the host. Without a VM, or when the
// class or method does not exist, lookups report "missing" and the caller falls back to its default.
// The library never links the VM itself; it only uses the pointer it was given.
class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's JNIEnv, attaching the thread to the VM on first use (it is detached
    // again when the thread ends). Null without a VM.
    static JNIEnv* getEnv();

    // classPath uses slashes ("org/example/AdsController"); signature is the JNI descriptor
    // ("(I)V"). False, with no Java exception left pending, when anything is missing.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature);

    // The text of a Java string ("" for null); the caller still owns the reference.
    static std::string toString(JNIEnv* env, jstring text);
};

} // namespace engine

// Called by the VM when Java loads the library: keeps the VM for JniHelper.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
