// Every action reachable in a browser: the game's Ctrl keys kept from the browser, the page's buttons
// for the keys it cannot keep, sound from the first key on, and a controller through the Gamepad API.
'use strict';
const assert = require('node:assert/strict');
const {after, before, test} = require('node:test');
const {open, print, start} = require('./browser.js');

let browser;
before(async () => {
    browser = await start();
});
after(async () => {
    await browser.stop();
});

// First: the sound device listens for the page's first key only.
test('sound starts at the first key', async () => {
    // Whether this Chromium lets the page start its sound before a gesture differs with its
    // switches and the driver's own gestures: the sound device is suspended here as a browser
    // that keeps the rule leaves it, and the player's first key starts it.
    const page = await open(browser);
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'suspended');
    await page.keyboard.press('Shift');
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running');
    await page.close();
});

test('the browser does not act on the game\'s Ctrl keys', async () => {
    const page = await open(browser);
    await page.evaluate(() => {
        window.prevented = {};
        window.addEventListener('keydown', (e) => {
            if (e.ctrlKey && e.key.length === 1) window.prevented[e.key] = e.defaultPrevented;
        });
    });
    for (const key of ['l', 'h', 'a', 'p', 's', 'r', 'n']) await page.keyboard.press(`Control+${key}`);
    assert.deepEqual(await page.evaluate(() => window.prevented), {l: true, h: true, a: true, p: true, s: true, r: true, n: true});
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('the page\'s buttons give the game the Ctrl keys the browser keeps', async () => {
    const page = await open(browser);
    await page.click('button[data-key="n"]');
    await page.waitForFunction(() => window.murkdelve.print('screen') === 'screen=frmLevel1');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'canvas');
    await page.click('button[data-key="p"]');
    await page.waitForFunction(() => window.murkdelve.print('Paused') === 'Paused=-1');
    await page.keyboard.press('y'); // the pause box: go on
    await page.waitForFunction(() => window.murkdelve.print('Paused') === 'Paused=0');
    await page.click('button[data-key="x"]');
    await page.waitForFunction(() => window.murkdelve.print('dialog.Title').includes('Quit Game?'));
    await page.keyboard.press('y');
    await page.waitForFunction(() => document.body.dataset.state === 'ended');
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('a controller\'s d-pad walks the miner', async () => {
    const page = await open(browser, '', {
        init: () => {
            const buttons = Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}));
            const pad = {id: 'Test pad', index: 0, connected: true, mapping: 'standard', timestamp: 1, axes: [0, 0, 0, 0], buttons};
            window.testPad = pad;
            navigator.getGamepads = () => [pad, null, null, null];
        },
    });
    await page.evaluate(() => {
        const event = new Event('gamepadconnected');
        event.gamepad = window.testPad;
        window.dispatchEvent(event);
    });
    await page.keyboard.press('Control+n');
    await page.waitForFunction(() => window.murkdelve.print('screen') === 'screen=frmLevel1');
    await page.waitForTimeout(1500);
    const left = async () => Number((await print(page, 'imgGuy(1).Left')).split('=')[1]);
    const before = await left();
    const press = (down) =>
        page.evaluate((d) => {
            const b = window.testPad.buttons[15]; // the standard mapping's d-pad right
            b.pressed = d;
            b.value = d ? 1 : 0;
            window.testPad.timestamp++;
        }, down);
    await press(true);
    await page.waitForTimeout(800);
    await press(false);
    await page.waitForTimeout(100);
    const afterwards = await left();
    assert.ok(afterwards > before + 100, `the miner went from ${before} to ${afterwards}`);
    assert.deepEqual(page.problems, []);
    await page.close();
});
