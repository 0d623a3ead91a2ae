package org.gleamseeker.game;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.content.pm.PackageManager;
import android.net.Uri;
import android.os.Bundle;
import android.os.Process;
import android.widget.Toast;

/**
 * The application's activity: loads the game library, provides the services of
 * {@link CPController} and the game's messages, feedback, restart and analytics calls (static
 * methods called from native code, on the game's thread; window work moves to the UI thread).
 */
public class AppActivity extends Activity implements CPController.Services {
    static {
        System.loadLibrary("gleamseeker");
    }

    /** An analytics service integration. */
    public interface Analytics {
        /** event: 0 level started, 1 won, 2 lost. */
        void levelLog(int level, int event);

        void logEvent(String name, String value);

        void playerLevel(int level);
    }

    private static volatile AppActivity current;
    private static volatile Analytics analytics;

    /** Installs the analytics service (null removes it). */
    public static void setAnalytics(Analytics service) {
        analytics = service;
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        current = this;
        CPController.setServices(this);
    }

    @Override
    protected void onDestroy() {
        if (current == this) {
            current = null;
            CPController.setServices(null);
        }
        super.onDestroy();
    }

    public static void showMessage(final String text) {
        final AppActivity activity = current;
        if (activity == null) return;
        activity.runOnUiThread(() -> Toast.makeText(activity, text, Toast.LENGTH_SHORT).show());
    }

    /** Opens the player's mail app; the address is the string resource "feedback_address". */
    public static void sendFeedback() {
        final AppActivity activity = current;
        if (activity == null) return;
        activity.runOnUiThread(() -> {
            String address = activity.getString(R.string.feedback_address);
            Intent mail = new Intent(Intent.ACTION_SENDTO, Uri.fromParts("mailto", address, null));
            mail.putExtra(Intent.EXTRA_SUBJECT, activity.getString(R.string.app_name));
            activity.startSafely(Intent.createChooser(mail, null));
        });
    }

    /** Starts the application again in a fresh process, so the native game starts over too. */
    public static void restartApp() {
        final AppActivity activity = current;
        if (activity == null) return;
        activity.runOnUiThread(() -> {
            Intent launch = activity.getPackageManager().getLaunchIntentForPackage(activity.getPackageName());
            if (launch == null) return;
            launch.addFlags(Intent.FLAG_ACTIVITY_NEW_TASK | Intent.FLAG_ACTIVITY_CLEAR_TASK);
            activity.startActivity(launch);
            activity.finish();
            Process.killProcess(Process.myPid());
        });
    }

    public static void sendLevelLog(int level, int event) {
        Analytics service = analytics;
        if (service != null) service.levelLog(level, event);
    }

    public static void sendUmengLogEvent(String name, String value) {
        Analytics service = analytics;
        if (service != null) service.logEvent(name, value);
    }

    public static void sendUmengPlayerLevel(int level) {
        Analytics service = analytics;
        if (service != null) service.playerLevel(level);
    }

    // --- CPController.Services ---

    /** The application has no pop-up window of its own yet. */
    @Override
    public void showPopWindow() {}

    @Override
    public void rateApp() {
        openGooglePlayApp(getPackageName());
    }

    @Override
    public void exitAlert() {
        runOnUiThread(() -> new AlertDialog.Builder(this)
                .setMessage(R.string.exit_question)
                .setPositiveButton(android.R.string.ok, (dialog, which) -> finish())
                .setNegativeButton(android.R.string.cancel, null)
                .show());
    }

    /** The store page of the package, in the store app when there is one, else in the browser. */
    @Override
    public void openGooglePlayApp(String packageId) {
        final String id = Uri.encode(packageId);
        runOnUiThread(() -> {
            Intent store = new Intent(Intent.ACTION_VIEW, Uri.parse("market://details?id=" + id));
            if (!startSafely(store))
                startSafely(new Intent(Intent.ACTION_VIEW,
                        Uri.parse("https://play.google.com/store/apps/details?id=" + id)));
        });
    }

    @Override
    public void shareThisApp(final String text) {
        runOnUiThread(() -> {
            Intent share = new Intent(Intent.ACTION_SEND);
            share.setType("text/plain");
            share.putExtra(Intent.EXTRA_TEXT, text);
            startSafely(Intent.createChooser(share, null));
        });
    }

    @Override
    public String apkVersion() {
        try {
            return getPackageManager().getPackageInfo(getPackageName(), 0).versionName;
        } catch (PackageManager.NameNotFoundException e) {
            return "";
        }
    }

    private boolean startSafely(Intent intent) {
        try {
            startActivity(intent);
            return true;
        } catch (ActivityNotFoundException e) {
            return false;
        }
    }
}
