#pragma once

#include <jni.h>

#include <string>
#include <vector>

// Starts the test process's one Java VM (the invocation API allows no second) with the class
// path and any further options given; null when the VM does not start.
inline JavaVM* startTestJavaVm(const std::string& classPath,
                               const std::vector<std::string>& moreOptions = {}) {
    std::vector<std::string> texts{"-Djava.class.path=" + classPath, "-Xrs"};
    texts.insert(texts.end(), moreOptions.begin(), moreOptions.end());
    std::vector<JavaVMOption> options;
    for (std::string& text : texts)
        options.push_back({text.data(), nullptr});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = jint(options.size());
    args.options = options.data();
    JavaVM* created = nullptr;
    JNIEnv* env = nullptr;
    return JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) == JNI_OK ? created : nullptr;
}
