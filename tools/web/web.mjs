// scripts/web's browser side: node web.mjs serve|check PAGE_DIR [CHECKS_DIR]
//   serve   serves the page on http://127.0.0.1:$GS_WEB_PORT (8780) until interrupted
//   check   plays level 1 by autoplay in headless Chromium, prints the trace, saves a screenshot,
//           reloads and checks the win was kept; exit 0 only when level 1 was won and kept (and,
//           given CHECKS_DIR, HttpClient's fetch transport answered every case as expected)
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { launch, phonePage } from './browser.mjs';
import { serve } from './serve.mjs';

const [mode, pageArg, checksArg] = process.argv.slice(2);
const page = resolve(pageArg ?? '.');
const checks = checksArg ? resolve(checksArg) : null;
const HTTP_TIMEOUT_MS = 30_000;

const START_TIMEOUT_MS = 120_000; // to the start screen (download, compile, first frames)
const LEVEL_TIMEOUT_MS = 600_000; // level 1 played by autoplay in real time
const KEEP_TIMEOUT_MS = 30_000; // the won level's progress reaching IndexedDB

function downloadSize(dir) {
  const files = readdirSync(dir).map((name) => [name, statSync(join(dir, name)).size]);
  const total = files.reduce((sum, [, size]) => sum + size, 0);
  const mb = (bytes) => (bytes / 1048576).toFixed(1) + ' MiB';
  return files.map(([name, size]) => `${name} ${mb(size)}`).join(', ') + `; ${mb(total)} in all`;
}

// Resolves with the first console line matching pattern (rejects on timeout or on stop).
function waitForLine(lines, pattern, timeoutMs, stop) {
  return new Promise((resolveLine, reject) => {
    const timer = setTimeout(() => {
      lines.off(listener);
      reject(new Error(`no "${pattern}" within ${timeoutMs / 1000} s`));
    }, timeoutMs);
    const listener = (line) => {
      if (pattern.test(line)) {
        clearTimeout(timer);
        lines.off(listener);
        resolveLine(line);
      } else if (stop && stop.test(line)) {
        clearTimeout(timer);
        lines.off(listener);
        reject(new Error(line));
      }
    };
    lines.on(listener);
  });
}

// Console lines of the page, to listeners and (trace and errors) to our output.
function consoleLines(tab) {
  const listeners = new Set();
  tab.on('console', (message) => {
    const text = message.text();
    console.log(text);
    for (const listener of [...listeners]) listener(text);
  });
  tab.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  return { on: (l) => listeners.add(l), off: (l) => listeners.delete(l) };
}

// The page's trace of level 1 beside the desktop host's for the same seed (GS_WEB_DESKTOP names the
// desktop program): the rules are the same code, and a seed must play the same game.
function compareWithDesktop(pageLines) {
  const desktop = process.env.GS_WEB_DESKTOP;
  if (!desktop || !existsSync(desktop)) {
    console.log('web: no desktop build to compare the trace with');
    return;
  }
  const won = pageLines[pageLines.length - 1];
  const frames = String(Number(won.split(' ')[1]) + 1);
  const dataDir = mkdtempSync(join(tmpdir(), 'gleamseeker-web-'));
  let output;
  try {
    output = execFileSync(desktop, ['--headless', '--level', '1', '--autoplay', '--seed', '1', '--trace',
      '--frames', frames, '--data-dir', dataDir], { encoding: 'utf8' });
  } finally {
    rmSync(dataDir, { recursive: true, force: true });
  }
  const lines = output.split('\n').filter((line) => line.startsWith('frame '));
  const desktopLines = lines.slice(0, lines.indexOf(won) + 1 || lines.length);
  const differs = pageLines.findIndex((line, i) => line !== desktopLines[i]);
  if (differs < 0 && desktopLines.length === pageLines.length)
    console.log(`web: the trace is the desktop's, line for line (${pageLines.length} lines)`);
  else
    console.log(`web: the trace differs from the desktop's at line ${differs + 1}: "${pageLines[differs]}" here, ` +
      `"${desktopLines[differs]}" there`);
}

async function topLevel(tab) {
  return tab.evaluate(() => Module.ccall('gsTopLevel', 'number', [], []));
}

// HttpClient's fetch transport against a server of our own: its page prints one line per case.
async function checkHttp(browser) {
  const server = await serve(checks, 0);
  try {
    const tab = await phonePage(browser);
    const lines = consoleLines(tab);
    const done = waitForLine(lines, /^http: done, /, HTTP_TIMEOUT_MS);
    await tab.goto(`http://127.0.0.1:${server.address().port}/`);
    const [, got, of] = (await done).match(/(\d+) of (\d+)/);
    if (got !== of) throw new Error(`HttpClient in the page: ${got} of ${of} cases as expected`);
  } finally {
    server.close();
  }
}

async function check() {
  console.log(`web: the page: ${downloadSize(page)}`);
  const server = await serve(page, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch();
  try {
    const tab = await phonePage(browser);
    const lines = consoleLines(tab);
    const started = Date.now();
    const trace = [];
    const collect = (line) => line.startsWith('frame ') && trace.push(line);
    lines.on(collect);
    const startScreen = waitForLine(lines, /^frame \d+ scene /, START_TIMEOUT_MS);
    await tab.goto(`${base}index.html?level=1&autoplay=1&seed=1&trace=1&stats=1`);
    await startScreen;
    console.log(`web: first scene after ${((Date.now() - started) / 1000).toFixed(1)} s`);
    const before = await topLevel(tab);
    await waitForLine(lines, /^frame \d+ level 1 won /, LEVEL_TIMEOUT_MS, /^frame \d+ level 1 failed/);
    console.log(`web: level 1 won after ${((Date.now() - started) / 1000).toFixed(1)} s`);
    lines.off(collect);
    compareWithDesktop(trace.slice(0, trace.findIndex((line) => / level 1 won /.test(line)) + 1));
    const kept = Date.now() + KEEP_TIMEOUT_MS;
    while ((await topLevel(tab)) < 2 || !(await tab.evaluate(() => Module.gsStorageKept()))) {
      if (Date.now() > kept) throw new Error('the win did not reach the progress store');
      await tab.waitForTimeout(250);
    }
    const shot = join(dirname(page), 'check.png');
    await tab.screenshot({ path: shot });
    console.log(`web: screenshot ${shot}`);

    // Without the automation the game starts as a player's would, on what IndexedDB kept.
    const again = waitForLine(lines, /^frame \d+ scene StartScene/, START_TIMEOUT_MS);
    const reloaded = Date.now();
    await tab.goto(`${base}index.html?trace=1`);
    await again;
    console.log(`web: start screen after ${((Date.now() - reloaded) / 1000).toFixed(1)} s (splash included)`);
    const after = await topLevel(tab);
    console.log(`web: top level ${before} before, ${after} after the reload`);
    if (after < 2) throw new Error('the progress did not survive the reload');
    if (checks) await checkHttp(browser);
    console.log(`web: check passed: level 1 won and kept${checks ? ', HTTP through fetch as expected' : ''}`);
  } finally {
    await browser.close();
    server.close();
  }
}

async function serveForever() {
  const port = Number(process.env.GS_WEB_PORT ?? 8780);
  await serve(page, port);
  console.log(`web: serving ${page} on http://127.0.0.1:${port}/ (Ctrl-C stops)`);
  console.log(`web: automation: http://127.0.0.1:${port}/index.html?level=1&autoplay=1&seed=1&trace=1`);
}

const modes = { check, serve: serveForever };
if (!modes[mode]) {
  console.error('usage: node web.mjs serve|check PAGE_DIR');
  process.exit(2);
}
modes[mode]().catch((error) => {
  console.error(`web: check failed: ${error.message}`);
  process.exit(1);
});
