package org.gleamseeker.game;

import gstest.Recorder;

// Stands in for the Android activity, which a desktop JVM cannot load: the static methods the
// game calls, written down by the recorder.
public class AppActivity {
    public static void showMessage(String text) { Recorder.record("showMessage(" + text + ")"); }

    public static void sendFeedback() { Recorder.record("sendFeedback()"); }

    public static void restartApp() { Recorder.record("restartApp()"); }

    public static void sendLevelLog(int level, int event) { Recorder.record("sendLevelLog(" + level + "," + event + ")"); }

    public static void sendUmengLogEvent(String name, String value) {
        Recorder.record("sendUmengLogEvent(" + name + "," + value + ")");
    }

    public static void sendUmengPlayerLevel(int level) { Recorder.record("sendUmengPlayerLevel(" + level + ")"); }
}
