/// <reference types="@mapeditor/tiled-api" />
// Gleamseeker's commands in Tiled: "Play in Gleamseeker", "Estimate difficulty" and "Check level"
// in the Map menu. Each saves the map and runs gleamseeker-tiled (beside this file) on it, so what
// Tiled does is exactly what a designer can run by hand.

const helper = tiled.extensionsPath + "/gleamseeker/gleamseeker-tiled";
// Games a player for the estimate: enough for a win rate within a few points, quick enough to wait for.
const estimateGames = 100;

function currentMap() {
    const map = tiled.activeAsset;
    if (!map || !map.isTileMap) {
        tiled.alert("Open a Gleamseeker level map (.tmj) first.", "Gleamseeker");
        return null;
    }
    if (!map.fileName) {
        tiled.alert("Save the map as a .tmj file first.", "Gleamseeker");
        return null;
    }
    if (map.modified) tiled.trigger("Save");
    return map;
}

// Runs the helper and shows what it said: in a dialog when asked, always in the console.
function run(command, title, extra) {
    const map = currentMap();
    if (!map) return;
    const process = new Process();
    const args = [command, map.fileName].concat(extra || []);
    const code = process.exec(helper, args);
    const out = (process.readStdOut() + process.readStdErr()).trim();
    process.close();
    tiled.log("gleamseeker-tiled " + args.join(" ") + " -> " + code + "\n" + out);
    tiled.alert(out || "(no output)", title + (code === 0 ? "" : " (refused)"));
}

const actions = [
    ["GleamseekerPlay", "Play in Gleamseeker", "Ctrl+F5", () => run("play", "Play in Gleamseeker")],
    ["GleamseekerEstimate", "Estimate difficulty", "Ctrl+F6",
     () => run("estimate", "Estimate difficulty", [String(estimateGames)])],
    ["GleamseekerCheck", "Check level", "Ctrl+F7", () => run("check", "Check level")],
];

for (const [id, text, shortcut, callback] of actions) {
    const action = tiled.registerAction(id, callback);
    action.text = text;
    action.shortcut = shortcut;
}

tiled.extendMenu("Map", [{separator: true}].concat(actions.map(([id]) => ({action: id}))));

// Level files open and save in Tiled as they are, through a scratch map in a private folder the
// helper makes (and removes once Tiled has read or written it).
function helperOutput(args) {
    const process = new Process();
    const code = process.exec(helper, args);
    const out = process.readStdOut().trim();
    const err = process.readStdErr().trim();
    process.close();
    return {code: code, out: out, message: (out + "\n" + err).trim() || "gleamseeker-tiled " + args[0] + " failed"};
}

function withScratch(fileName, use) {
    const scratch = helperOutput(["scratch", fileName]);
    if (scratch.code !== 0) throw new Error(scratch.message);
    try {
        return use(scratch.out);
    } finally {
        helperOutput(["forget", scratch.out]);
    }
}

tiled.registerMapFormat("gleamseeker", {
    name: "Gleamseeker level (*.txt)",
    extension: "txt",
    read: function (fileName) {
        return withScratch(fileName, function (scratch) {
            const opened = helperOutput(["open", fileName, scratch]);
            if (opened.code !== 0) throw new Error(opened.message);
            return tiled.mapFormat("json").read(scratch);
        });
    },
    write: function (map, fileName) {
        return withScratch(fileName, function (scratch) {
            const written = tiled.mapFormat("json").write(map, scratch);
            if (written) return written;
            const saved = helperOutput(["save", scratch, fileName]);
            return saved.code === 0 ? "" : saved.message;
        });
    },
});
