// A person's session in the page, step by step: node session.mjs PAGE_DIR STEPS.json OUT_DIR
// Steps (design coordinates, 720 x 1280 with y up, as the desktop's --input):
//   {"goto": "?trace=1"}  {"wait": 1500}  {"tap": [360, 430]}  {"drag": [x1, y1, x2, y2]}
//   {"key": "Escape"}  {"viewport": [1280, 720]}  {"shot": "map"}  {"eval": "document.title"}
//   {"frames": 5000} (measures the animation frames' period for that long)
// The taps are touches, the drags mouse drags, as a phone and a desktop browser send them.
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { launch, phonePage } from './browser.mjs';
import { serve } from './serve.mjs';

const [pageArg, stepsFile, outArg] = process.argv.slice(2);
const page = resolve(pageArg);
const out = resolve(outArg ?? '.');
const steps = JSON.parse(readFileSync(stepsFile, 'utf8'));

// Where a design point is on the page: the canvas shows the whole design area.
async function toPage(tab, [x, y]) {
  const box = await tab.locator('#canvas').boundingBox();
  return [box.x + (x / 720) * box.width, box.y + ((1280 - y) / 1280) * box.height];
}

async function framePeriod(tab, ms) {
  return tab.evaluate(
    (duration) =>
      new Promise((done) => {
        const times = [];
        const end = performance.now() + duration;
        const frame = (now) => {
          times.push(now);
          if (now < end) requestAnimationFrame(frame);
          else {
            const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
            const at = (q) => gaps[Math.min(gaps.length - 1, Math.floor(q * gaps.length))];
            done(`animation frames ${gaps.length}, period ms median ${at(0.5).toFixed(1)} p95 ${at(0.95).toFixed(1)} max ${gaps[gaps.length - 1].toFixed(1)}`);
          }
        };
        requestAnimationFrame(frame);
      }),
    ms,
  );
}

const server = await serve(page, 0);
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await launch();
const tab = await phonePage(browser);
const started = Date.now();
const clock = () => ((Date.now() - started) / 1000).toFixed(1).padStart(6);
tab.on('console', (message) => console.log(`${clock()} s  ${message.text()}`));
try {
  for (const step of steps) {
    if (step.goto !== undefined) await tab.goto(base + step.goto);
    if (step.wait) await tab.waitForTimeout(step.wait);
    if (step.tap) {
      const [x, y] = await toPage(tab, step.tap);
      await tab.touchscreen.tap(x, y);
    }
    if (step.drag) {
      const [x1, y1] = await toPage(tab, step.drag.slice(0, 2));
      const [x2, y2] = await toPage(tab, step.drag.slice(2));
      await tab.mouse.move(x1, y1);
      await tab.mouse.down();
      await tab.mouse.move(x2, y2, { steps: 8 });
      await tab.mouse.up();
    }
    if (step.key) await tab.keyboard.press(step.key);
    if (step.eval) console.log(`session: ${step.eval} -> ${await tab.evaluate(step.eval)}`);
    if (step.viewport) await tab.setViewportSize({ width: step.viewport[0], height: step.viewport[1] });
    if (step.shot) {
      await tab.screenshot({ path: join(out, `${step.shot}.png`) });
      console.log(`session: screenshot ${step.shot}.png`);
    }
    if (step.frames) console.log(`session: ${await framePeriod(tab, step.frames)}`);
  }
} finally {
  await browser.close();
  server.close();
}
