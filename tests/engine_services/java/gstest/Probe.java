package gstest;

// Static methods the JNI helper test looks up and calls.
public class Probe {
    public static int answer() { return 42; }

    public static String greet(String name) { return "hello " + name; }
}
