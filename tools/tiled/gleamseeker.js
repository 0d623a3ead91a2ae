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

// Level files open and save in Tiled as they are: read through a map the level tool writes next to
// the system's temporary files, and saved back through the same converter.
function scratchMap(fileName) {
    const name = fileName.replace(/^.*[\\/]/, "").replace(/[^A-Za-z0-9_.-]/g, "_");
    return (tiled.platform === "windows" ? "C:/Windows/Temp" : "/tmp") + "/gleamseeker-" + name + ".tmj";
}

function convert(command, from, to) {
    const process = new Process();
    const code = process.exec(helper, [command, from, to]);
    const out = (process.readStdOut() + process.readStdErr()).trim();
    process.close();
    return code === 0 ? "" : out || "gleamseeker-tiled " + command + " failed";
}

tiled.registerMapFormat("gleamseeker", {
    name: "Gleamseeker level (*.txt)",
    extension: "txt",
    read: function (fileName) {
        const scratch = scratchMap(fileName);
        const error = convert("open", fileName, scratch);
        if (error) throw new Error(error);
        return tiled.mapFormat("json").read(scratch);
    },
    write: function (map, fileName) {
        const scratch = scratchMap(fileName);
        const written = tiled.mapFormat("json").write(map, scratch);
        return written || convert("save", scratch, fileName);
    },
});
