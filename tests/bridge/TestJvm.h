#pragma once

#include <jni.h>

#include <string>

// The test process's one Java VM (the invocation API allows no second), started on first use
// with the test's class path (GS_BRIDGE_CLASSPATH) and handed to the JNI helper.
JavaVM* testJvm();

// Calls a static Java method of the test classes from this thread; what the calls need.
void callStaticVoid(const char* classPath, const char* method, const char* signature, int argument);
int callStaticInt(const char* classPath, const char* method, const char* signature);
std::string callStaticString(const char* classPath, const char* method, const char* signature);
