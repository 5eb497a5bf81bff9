// What the browser tests share: the site served on a free port of 127.0.0.1, and Debian's Chromium,
// headless, with a fresh profile, driven by playwright-core.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {chromium} = require('playwright-core');
const {serve} = require('../serve.js');

const ROOT = path.resolve(__dirname, '..', '..');
const SITE = process.env.MURKDELVE_SITE || path.join(ROOT, 'build-web', 'site');
const CHROMIUM = process.env.MURKDELVE_CHROMIUM || '/usr/lib/chromium/chromium';

// Starts the server on a copy of the site (the tests add their demos to it) and the browser, with
// the command-line switches `more` besides the usual ones.
async function start(more = []) {
    const site = fs.mkdtempSync(path.join(os.tmpdir(), 'murkdelve-site-'));
    fs.cpSync(SITE, site, {recursive: true});
    const server = await serve(site, 0);
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'murkdelve-chromium-'));
    const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
        '--no-first-run', '--disable-quic', ...more];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: CHROMIUM,
        headless: true,
        args,
        viewport: {width: 1024, height: 768},
        acceptDownloads: true,
    });
    const url = `http://127.0.0.1:${server.address().port}/`;
    return {
        site,
        url,
        profile,
        context,
        async stop() {
            await context.close();
            await new Promise((resolve) => server.close(resolve));
            fs.rmSync(profile, {recursive: true, force: true});
            fs.rmSync(site, {recursive: true, force: true});
        },
    };
}

// Opens the page at `query` and waits until the game plays (or the page says it stopped). Console
// errors and uncaught errors are collected in page.problems.
async function open(browser, query = '', {init} = {}) {
    const page = await browser.context.newPage();
    page.problems = [];
    page.on('console', (m) => {
        if (m.type() === 'error') page.problems.push(`console: ${m.text()}`);
    });
    page.on('pageerror', (e) => page.problems.push(`page error: ${e.message}`));
    if (init) await page.addInitScript(init);
    await page.goto(browser.url + query);
    await page.waitForFunction(() => document.body.dataset.state !== 'loading', null, {timeout: 30000});
    return page;
}

// The runner's print of the names, as the game in the page says it.
const print = (page, names) => page.evaluate((n) => window.murkdelve.print(n), names);

// The canvas's pixels as [r, g, b] counts of the distinct colours, and the canvas size.
async function canvasColours(page) {
    return page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const copy = document.createElement('canvas');
        copy.width = canvas.width;
        copy.height = canvas.height;
        const ctx = copy.getContext('2d');
        ctx.drawImage(canvas, 0, 0);
        const data = ctx.getImageData(0, 0, copy.width, copy.height).data;
        const counts = {};
        for (let i = 0; i < data.length; i += 4) {
            const key = `${data[i]},${data[i + 1]},${data[i + 2]}`;
            counts[key] = (counts[key] || 0) + 1;
        }
        return {width: copy.width, height: copy.height, counts};
    });
}

module.exports = {ROOT, SITE, start, open, print, canvasColours};

// The desktop build beside this one: its sound files and its runner are what the browser's are
// compared with.
const DESKTOP = process.env.DESKTOP_BUILD || path.join(ROOT, 'build');

// A planned route (tests/playthrough/plan.json) as a demo, as tools/playthrough/plan_to_demo.py
// makes it: the New Game click START ms after the program starts, then each event at its time.
function planToDemo(plan, start = 1000) {
    const lines = ['# A route through the game, from tests/playthrough/plan.json.', `wait ${start}`, 'click lblNewGame'];
    let now = start;
    for (const [t, action] of plan) {
        if (start + t > now) {
            lines.push(`wait ${start + t - now}`);
            now = start + t;
        }
        lines.push(action);
    }
    return lines;
}

// Runs the desktop's runner on a script in a fresh folder with the desktop's sound files, no
// player's name; returns what it printed.
function runSim(lines) {
    const {execFileSync} = require('child_process');
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'murkdelve-sim-'));
    try {
        fs.writeFileSync(path.join(dir, 'script.txt'), lines.join('\n') + '\n');
        return execFileSync(path.join(DESKTOP, 'murkdelve-sim'), ['--dir', dir, path.join(dir, 'script.txt')], {
            env: {PATH: process.env.PATH},
            encoding: 'utf8',
        });
    } finally {
        fs.rmSync(dir, {recursive: true, force: true});
    }
}

// Where the tests leave the pictures they took, for a person to look at.
const SHOTS = path.join(ROOT, 'build-web', 'shots');
fs.mkdirSync(SHOTS, {recursive: true});

// What the game in the page prints at a demo's end (platform/web/WebMain.cpp).
const OUTCOME = 'screen Lives Points CurrentLevel HighestLevel';

// Waits until the page says the demo has ended; returns what the game printed at its end.
async function demoEnd(page, timeout = 120000) {
    await page.waitForFunction(() => window.murkdelve.demoEnd !== null || document.body.dataset.state !== 'playing', null,
        {timeout});
    return page.evaluate(() => window.murkdelve.demoEnd);
}

Object.assign(module.exports, {OUTCOME, DESKTOP, planToDemo, runSim, SHOTS, demoEnd});
