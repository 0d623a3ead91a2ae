/*
 * Each public function pairs one fixed JNI signature with a default value and forwards to the call
 * template. That resolves the static method, turns the C++ arguments into a jvalue array, runs the
 * invoke specialization chosen by the default's type, and settles any pending exception before it
 * drops the class reference. The compiler cannot compare the signature text with the argument and
 * result types, so the three must be kept in step by hand. No state survives from one call to the
 * next.
 */
#include "bridge/JniCall.h"

#include <vector>

#include "engine/platform/Log.h"
#include "engine/services/JniHelper.h"

using engine::JniHelper;
using engine::JniMethodInfo;

namespace {

// The result type of the void calls.
struct Nothing {};

// One call's arguments as JNI values; text becomes Java strings that die with this object.
class CallArgs {
public:
    // The fold adds the arguments from left to right, so slot n holds parameter n of the
    // signature: ("ad", 5) gives one slot with l set and one with i = 5, as
    // "(Ljava/lang/String;I)V" expects.
    template <typename... Args> CallArgs(JNIEnv* env, Args... args) : _env(env) {
        _values.reserve(sizeof...(args));
        (add(args), ...);
    }
    // Local references otherwise last until native code returns to Java, so many calls in a row
    // could fill the VM's local reference table.
    ~CallArgs() {
        for (jobject text : _strings)
            _env->DeleteLocalRef(text);
    }
    // A copy would delete the same local references a second time.
    CallArgs(const CallArgs&) = delete;
    CallArgs& operator=(const CallArgs&) = delete;

    // The pointer is good only while this object lives, so the call has to happen inside its
    // scope.
    const jvalue* values() const { return _values.data(); }
    // False when a string could not be made (the VM is out of memory and has an exception pending).
    bool complete() const { return _complete; }

private:
    // jvalue is a union, so the member set here must be the one the signature letter reads: i for
    // I. A bool argument would also land in this overload and would not fit a Z parameter.
    void add(int value) {
        jvalue v;
        v.i = value;
        _values.push_back(v);
    }
    void add(float value) {
        jvalue v;
        v.f = value;
        _values.push_back(v);
    }
    // A null text reaches Java as an empty string, not as null.
    void add(const char* text) {
        // After a failed string no JNI call is allowed until the exception is cleared.
        jstring made = _complete ? _env->NewStringUTF(text ? text : "") : nullptr;
        if (!made)
            _complete = false;
        else
            _strings.push_back(made);
        // The slot is filled even after a failure, which keeps the later arguments in position;
        // complete() then stops the array from being used.
        jvalue v;
        v.l = made;
        _values.push_back(v);
    }

    // A JNIEnv belongs to one thread, so the object must be used and destroyed on the thread that
    // made it.
    JNIEnv* _env;
    std::vector<jvalue> _values;
    std::vector<jobject> _strings;
    bool _complete = true;
};

// There is no general body: a new result type needs its own specialization, or the program does
// not link.
template <typename R> R invoke(const JniMethodInfo& m, const jvalue* args);

// Returning an empty value lets call store a result for void methods in the same way as for the
// others.
template <> Nothing invoke<Nothing>(const JniMethodInfo& m, const jvalue* args) {
    m.env->CallStaticVoidMethodA(m.classId, m.methodId, args);
    return {};
}

template <> int invoke<int>(const JniMethodInfo& m, const jvalue* args) {
    return m.env->CallStaticIntMethodA(m.classId, m.methodId, args);
}

template <> bool invoke<bool>(const JniMethodInfo& m, const jvalue* args) {
    return m.env->CallStaticBooleanMethodA(m.classId, m.methodId, args) == JNI_TRUE;
}

template <> float invoke<float>(const JniMethodInfo& m, const jvalue* args) {
    return m.env->CallStaticFloatMethodA(m.classId, m.methodId, args);
}

template <> std::string invoke<std::string>(const JniMethodInfo& m, const jvalue* args) {
    // The cast holds only because the signature used with this type ends in Ljava/lang/String;.
    auto text = static_cast<jstring>(m.env->CallStaticObjectMethodA(m.classId, m.methodId, args));
    // A throwing method returns null; the caller clears the exception.
    if (!text || m.env->ExceptionCheck()) return "";
    // The text is taken over before the local reference that keeps the Java string alive is
    // deleted.
    std::string result = JniHelper::toString(m.env, text);
    m.env->DeleteLocalRef(text);
    return result;
}

// Looks the method up, calls it and cleans up; fallback when it is missing or throws.
template <typename R, typename... Args>
R call(const char* classPath, const char* method, const char* signature, R fallback, Args... args) {
    JniMethodInfo m;
    if (!JniHelper::getStaticMethodInfo(m, classPath, method, signature)) return fallback;
    R result = fallback;
    {
        CallArgs values(m.env, args...);
        if (values.complete()) result = invoke<R>(m, values.values());
        // Catches both an exception from the Java method and one left by a failed string, in which
        // case invoke was never run.
        if (m.env->ExceptionCheck()) {
            m.env->ExceptionClear();
            engine::log("jni: %s.%s%s threw an exception", classPath, method, signature);
            // After an exception the value from invoke means nothing, so it is replaced: a
            // throwing ()F method gives 75 here, not a stray number.
            result = fallback;
        }
    }
    // This comes after the inner block, so the class reference outlives the call and is released
    // whether or not the method threw.
    m.env->DeleteLocalRef(m.classId);
    return result;
}

} // namespace

void JniCall::callStaticVoidMethod(const char* classPath, const char* method) {
    call(classPath, method, "()V", Nothing{});
}

int JniCall::callStaticIntMethod(const char* classPath, const char* method) {
    return call(classPath, method, "()I", 0);
}

// R is deduced from the default, so it has to be a std::string; a plain "" would ask for a const
// char* result, which invoke does not have.
std::string JniCall::callStaticStringMethod(const char* classPath, const char* method) {
    return call(classPath, method, "()Ljava/lang/String;", std::string());
}

bool JniCall::callStaticBoolMethodBoolean(const char* classPath, const char* method) {
    return call(classPath, method, "()Z", false);
}

float JniCall::callStaticFloatMethodVoid(const char* classPath, const char* method) {
    return call(classPath, method, "()F", kMissingFloat);
}

void JniCall::callStaticVoidMethodWithString(const char* classPath, const char* method, const char* text) {
    call(classPath, method, "(Ljava/lang/String;)V", Nothing{}, text);
}

void JniCall::callStaticVoidMethodWithStringAndInt(const char* classPath, const char* method,
                                                   const char* text, int value) {
    call(classPath, method, "(Ljava/lang/String;I)V", Nothing{}, text, value);
}

void JniCall::callStaticVoidMethodWithStringAndString(const char* classPath, const char* method,
                                                      const char* first, const char* second) {
    call(classPath, method, "(Ljava/lang/String;Ljava/lang/String;)V", Nothing{}, first, second);
}

void JniCall::callStaticVoidMethodWithInt(const char* classPath, const char* method, int value) {
    call(classPath, method, "(I)V", Nothing{}, value);
}

void JniCall::callStaticVoidMethodWithFloat(const char* classPath, const char* method, float value) {
    call(classPath, method, "(F)V", Nothing{}, value);
}

// The parameter types choose the union members: 0.5f and 3 are stored as f = 0.5 and i = 3, in the
// order of "(FI)V".
void JniCall::callStaticVoidMethodWithFloatInt(const char* classPath, const char* method, float value,
                                               int count) {
    call(classPath, method, "(FI)V", Nothing{}, value, count);
}

void JniCall::callStaticVoidMethodWithFloatFloat(const char* classPath, const char* method, float first,
                                                 float second) {
    call(classPath, method, "(FF)V", Nothing{}, first, second);
}

void JniCall::callStaticVoidMethodWithIntAndInt(const char* classPath, const char* method, int first,
                                                int second) {
    call(classPath, method, "(II)V", Nothing{}, first, second);
}
