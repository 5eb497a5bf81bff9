#!/usr/bin/env node
// The browser build in headless Chromium beside bench/window_cpu.sh's desktop figures: CPU of all
// of Chromium's processes (browser, page, GPU process) as a share of one core over the same
// stretch, the animation frames the page asks for a second and the share of one core spent in
// them (the game's own work), in the same three cases.
//   node bench/web_cpu.js [SECONDS]     (after web/web.sh build and npm ci in web/)
'use strict';
const fs = require('fs');
const {start} = require('../web/tests/browser.js');

const seconds = Number(process.argv[2] || 10);
const ticks = 100; // USER_HZ on Linux

// Every process under `root`, `root` too.
function tree(root) {
    const children = new Map();
    for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
        try {
            const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
            const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
            if (!children.has(ppid)) children.set(ppid, []);
            children.get(ppid).push(Number(pid));
        } catch {
            // gone meanwhile
        }
    }
    const all = [root];
    for (let i = 0; i < all.length; i++) all.push(...(children.get(all[i]) || []));
    return all;
}
// Each process's kind: the browser, or its --type (renderer: the page; gpu-process; utility...).
function kind(pid) {
    try {
        const type = /--type=([a-z-]+)/.exec(fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8'));
        return type ? type[1] : 'browser';
    } catch {
        return 'gone';
    }
}
function cpuTicks(pids, byKind) {
    let sum = 0;
    for (const pid of pids) {
        try {
            const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
            const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
            const t = Number(fields[11]) + Number(fields[12]);
            sum += t;
            if (byKind) byKind[kind(pid)] = (byKind[kind(pid)] || 0) + t;
        } catch {
            // gone meanwhile
        }
    }
    return sum;
}
// The browser's own process: the one whose command line names the profile of this run.
function browserPid(profile) {
    for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
        try {
            const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
            if (cmd.includes(`--user-data-dir=${profile}`) && !cmd.includes('--type=')) return Number(pid);
        } catch {
            // gone meanwhile
        }
    }
    throw new Error('cannot find the browser process');
}

// Beside the game, what the same Chromium spends on a page that only asks for animation frames,
// and on one that also changes a small square of a canvas in each.
const FRAMES_ONLY = '<canvas id=c width=1024 height=700></canvas><script>' +
    'const x = c.getContext("2d"); let n = 0;' +
    'function f() { if (location.hash === "#square") { x.fillStyle = n++ % 2 ? "#f00" : "#0f0"; x.fillRect(100, 100, 20, 20); }' +
    ' requestAnimationFrame(f); } f();</script>';

async function measure(name, keys, page_ = '') {
    const browser = await start();
    fs.writeFileSync(`${browser.site}/frames.html`, FRAMES_ONLY);
    const page = await browser.context.newPage();
    await page.addInitScript(() => {
        // Frames asked for, and the time spent in them: the game's own work (its steps, painting
        // and the copy to the canvas), apart from the browser's work of showing the canvas.
        window.frames_ = 0;
        window.busy_ = 0;
        const request = window.requestAnimationFrame.bind(window);
        window.requestAnimationFrame = (f) => {
            window.frames_++;
            return request((t) => {
                const start = performance.now();
                f(t);
                window.busy_ += performance.now() - start;
            });
        };
    });
    await page.goto(browser.url + page_);
    if (!page_) await page.waitForFunction(() => document.body.dataset.state === 'playing');
    await page.waitForTimeout(2000);
    for (const key of keys) await page.keyboard.press(key);
    await page.waitForTimeout(1000);
    const pids = tree(browserPid(browser.profile));
    const k0 = {};
    const k1 = {};
    const c0 = cpuTicks(pids, k0);
    const [f0, b0] = await page.evaluate(() => [window.frames_, window.busy_]);
    await page.waitForTimeout(seconds * 1000);
    const c1 = cpuTicks(pids, k1);
    const [f1, b1] = await page.evaluate(() => [window.frames_, window.busy_]);
    console.log(`${name.padEnd(24)} Chromium ${((100 * (c1 - c0)) / ticks / seconds).toFixed(1).padStart(5)} %  ` +
        `frames ${((f1 - f0) / seconds).toFixed(1).padStart(5)}/s  in them ${((b1 - b0) / 10 / seconds).toFixed(1)} %  (` +
        Object.keys(k1).map((k) => `${k} ${((100 * (k1[k] - (k0[k] || 0))) / ticks / seconds).toFixed(1)} %`).join(', ') + ')');
    await browser.stop();
}

(async () => {
    await measure('game, menu at rest', []);
    await measure('game, level 1 in play', ['Control+n']);
    await measure('game, level 1 paused', ['Control+n', 'Escape']);
    await measure('frames only, no game', [], 'frames.html');
    await measure('frames and a square', [], 'frames.html#square');
})().catch((error) => {
    console.error(error);
    process.exit(1);
});
