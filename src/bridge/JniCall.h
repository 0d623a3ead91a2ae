#pragma once

#include <string>

// Static calls into the Java host, one function per JNI signature. Each looks the method up by
// class path ("org/example/AdsController"), name and signature; when the class or the method is
// missing (no VM, or a host build without it) nothing is called and the call's default comes
// back. A Java exception thrown by the method is logged and cleared, and the default comes back
// too, so a faulty host cannot break the next call. Main thread (see JniHelper on class lookup).
class JniCall {
public:
    // What callStaticFloatMethodVoid gives when the method is missing.
    static constexpr float kMissingFloat = 75.0f;

    static void callStaticVoidMethod(const char* classPath, const char* method);          // ()V
    static int callStaticIntMethod(const char* classPath, const char* method);            // ()I, 0
    static std::string callStaticStringMethod(const char* classPath, const char* method); // ()String, ""
    static bool callStaticBoolMethodBoolean(const char* classPath, const char* method);   // ()Z, false
    static float callStaticFloatMethodVoid(const char* classPath, const char* method);    // ()F, 75
    static void callStaticVoidMethodWithString(const char* classPath, const char* method, const char* text);
    static void callStaticVoidMethodWithStringAndInt(const char* classPath, const char* method,
                                                     const char* text, int value);
    static void callStaticVoidMethodWithStringAndString(const char* classPath, const char* method,
                                                        const char* first, const char* second);
    static void callStaticVoidMethodWithInt(const char* classPath, const char* method, int value);
    static void callStaticVoidMethodWithFloat(const char* classPath, const char* method, float value);
    static void callStaticVoidMethodWithFloatInt(const char* classPath, const char* method, float value,
                                                 int count);
    static void callStaticVoidMethodWithFloatFloat(const char* classPath, const char* method, float first,
                                                   float second);
    static void callStaticVoidMethodWithIntAndInt(const char* classPath, const char* method, int first,
                                                  int second);
};
