package gstest;

import org.gleamseeker.game.AdsController;

// Loads the game library the way the Android activity does and calls its natives, from this
// thread and from threads of its own: the VM must find them by their exported names.
// Arguments: the library's path and the top level the fresh data directory must report.
public final class LoadedByJava {
    public static void main(String[] args) throws InterruptedException {
        System.load(args[0]);
        int expected = Integer.parseInt(args[1]);
        AdsController.rewardedVideoOnRedward(2); // only queued; throws if the native is not bound
        Recorder.rewardFromThread(2);
        int onThisThread = AdsController.getTopLevel();
        int onAnother = Recorder.topLevelFromThread();
        if (onThisThread != expected || onAnother != expected) {
            System.err.println("top level " + onThisThread + " / " + onAnother + ", expected " + expected);
            System.exit(1);
        }
        System.out.println("natives bound, top level " + expected);
    }
}
