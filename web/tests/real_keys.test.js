// Real key presses, as a player's keyboard gives them, into a Chromium window on a private Xvfb
// display (xdotool): the driver's injected keys skip the browser's own shortcuts, these do not.
// Outside full screen the browser keeps Ctrl-N (the page's button gives it); the game's other Ctrl
// keys reach it; in full screen, with the Keyboard Lock API, Ctrl-N does too.
'use strict';
const assert = require('node:assert/strict');
const {execFileSync, spawn} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {after, before, test} = require('node:test');
const {chromium} = require('playwright-core');
const {serve} = require('../serve.js');
const {SHOTS, SITE} = require('./browser.js');

let xvfb, server, context, page, profile;
const display = {};

// Starts Xvfb on a free display; resolves with its name.
function startXvfb() {
    return new Promise((resolve, reject) => {
        xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
            {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
        xvfb.on('error', reject);
        xvfb.stdio[3].on('data', (data) => resolve(`:${String(data).trim()}`));
        setTimeout(() => reject(new Error('Xvfb did not start')), 10000);
    });
}
const xdotool = (...args) => execFileSync('xdotool', args, {env: {...process.env, DISPLAY: display.name}});
const state = () => page.evaluate(() => window.murkdelve.print('screen'));

// A real click in the middle of an element of the page: its place on the screen.
async function click(selector) {
    const box = await page.locator(selector).boundingBox();
    const [x, y] = await page.evaluate(() => [window.screenX + (window.outerWidth - window.innerWidth) / 2,
        window.screenY + window.outerHeight - window.innerHeight]);
    xdotool('mousemove', String(Math.round(x + box.x + box.width / 2)), String(Math.round(y + box.y + box.height / 2)));
    xdotool('click', '1');
}

before(async () => {
    display.name = await startXvfb();
    server = await serve(SITE, 0);
    profile = fs.mkdtempSync(path.join(os.tmpdir(), 'murkdelve-chromium-'));
    const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
        '--no-first-run', '--disable-quic', '--window-position=0,0', '--window-size=1280,1000'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    context = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.MURKDELVE_CHROMIUM || '/usr/lib/chromium/chromium',
        headless: false,
        args,
        viewport: null,
        env: {...process.env, DISPLAY: display.name},
    });
    page = context.pages()[0] || (await context.newPage());
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForFunction(() => document.body.dataset.state === 'playing');
    await click('#canvas'); // the keyboard's focus: the page, as a player's first click gives it
});
after(async () => {
    if (context) await context.close();
    if (server) await new Promise((resolve) => server.close(resolve));
    if (xvfb) xvfb.kill();
    if (profile) fs.rmSync(profile, {recursive: true, force: true});
});

test('a real Ctrl-H reaches the game, and the browser opens nothing', async () => {
    xdotool('key', 'ctrl+h');
    await page.waitForFunction(() => window.murkdelve.print('dialog.Title') === 'dialog.Title="Murkdelve Help"');
    assert.equal(context.pages().length, 1);
    xdotool('key', 'Return');
    await page.waitForFunction(() => window.murkdelve.print('dialog.Title').startsWith('error'));
});

test('outside full screen the browser keeps a real Ctrl-N; the page\'s button gives it', async () => {
    xdotool('key', 'ctrl+n');
    await page.waitForTimeout(1500);
    assert.equal(await state(), 'screen=frmMenu');
    for (const other of context.pages()) if (other !== page) await other.close();
    await page.bringToFront();
    await page.waitForTimeout(300);
    await click('button[data-key="n"]');
    await page.waitForFunction(() => window.murkdelve.print('screen') === 'screen=frmLevel1');
    xdotool('key', 'ctrl+x');
    await page.waitForFunction(() => window.murkdelve.print('dialog.Title').includes('Quit Game?'));
    xdotool('key', 'n');
    await page.waitForFunction(() => window.murkdelve.print('dialog.Title').startsWith('error'));
});

test('in full screen a real Ctrl-N reaches the game', async () => {
    await page.goto(page.url());
    await page.waitForFunction(() => document.body.dataset.state === 'playing');
    await click('#full');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.waitForTimeout(500);
    xdotool('key', 'ctrl+n');
    await page.waitForFunction(() => window.murkdelve.print('screen') === 'screen=frmLevel1');
    assert.equal(context.pages().length, 1);
    await page.waitForTimeout(500);
    execFileSync('import', ['-window', 'root', path.join(SHOTS, 'full-screen.png')], {env: {...process.env, DISPLAY: display.name}});
});
