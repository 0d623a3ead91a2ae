// Debian's Chromium, headless, driven by Playwright's core: what --check and the play session use.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';

// GS_CHROMIUM, else chromium (or chromium-browser) on PATH.
function findChromium() {
  if (process.env.GS_CHROMIUM) return process.env.GS_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      const path = execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
      if (path && existsSync(path)) return path;
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium or set GS_CHROMIUM)');
}

// WebGL comes from SwiftShader without a GPU. The network flags keep Chromium from calling out
// (these machines refuse it, many connections at a time).
const FLAGS = [
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--ignore-gpu-blocklist',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-quic',
  '--no-first-run',
];

export async function launch() {
  return chromium.launch({ executablePath: findChromium(), headless: true, args: FLAGS });
}

// A phone held upright: the page's design aspect at a phone's size and pixel ratio, with touch.
export async function phonePage(browser) {
  const context = await browser.newContext({
    viewport: { width: 405, height: 720 },
    deviceScaleFactor: 2,
    hasTouch: true,
  });
  return context.newPage();
}
