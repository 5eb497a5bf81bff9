// The page in Chromium: it loads cleanly, the menu is drawn, keys reach the game, the sounds made
// in the browser are the desktop's files, the screenshot key offers a picture, and Exit ends the
// game properly.
'use strict';
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const {after, before, test} = require('node:test');
const {DESKTOP, SHOTS, canvasColours, open, print, start} = require('./browser.js');

let browser;
before(async () => {
    browser = await start();
});
after(async () => {
    await browser.stop();
});

const BACKDROP = '192,0,0'; // colors::Backdrop

test('the page loads with no console error and draws the menu', async () => {
    const page = await open(browser);
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'playing');
    await page.waitForFunction(() => window.murkdelve.firstFrame() !== null);
    await page.waitForTimeout(500);
    assert.match(await print(page, 'screen'), /^screen=frmMenu$/);
    const {width, height, counts} = await canvasColours(page);
    await page.screenshot({path: path.join(SHOTS, 'menu.png')});
    const all = width * height;
    // The backdrop around the menu, the menu's black, and its white captions.
    assert.ok(counts[BACKDROP] > all * 0.3, `backdrop: ${counts[BACKDROP]} of ${all}`);
    assert.ok(counts['0,0,0'] > all * 0.1, `black: ${counts['0,0,0']} of ${all}`);
    assert.ok((counts['255,255,255'] || 0) > 500, `white: ${counts['255,255,255']}`);
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('Ctrl-N starts level 1 and the right arrow moves the miner', async () => {
    const page = await open(browser);
    await page.keyboard.press('Control+n');
    await page.waitForFunction(() => window.murkdelve.print('screen') === 'screen=frmLevel1');
    await page.waitForTimeout(1500); // the miner lands
    const left = async () => Number((await print(page, 'imgGuy(1).Left')).split('=')[1]);
    const before = await left();
    await page.keyboard.down('ArrowRight');
    await page.waitForTimeout(800);
    await page.keyboard.up('ArrowRight');
    await page.waitForTimeout(100);
    const afterwards = await left();
    await page.screenshot({path: path.join(SHOTS, 'level1.png')});
    assert.ok(afterwards > before + 100, `the miner went from ${before} to ${afterwards}`);
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('the sounds made in the browser are the bytes of the desktop build\'s files', async () => {
    const page = await open(browser);
    const names = ['MusicA.wav', 'MusicB.wav', 'MusicC.wav', 'MusicD.wav', 'Coin.wav', 'Death.wav', 'Hurt.wav', 'Win.wav'];
    const inBrowser = await page.evaluate(async (files) => {
        const digests = {};
        for (const name of files) {
            const bytes = Module.FS.readFile(`/sounds/${name}`);
            const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
            digests[name] = Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
        }
        return digests;
    }, names);
    for (const name of names) {
        const file = path.join(DESKTOP, name);
        assert.ok(fs.existsSync(file), `the desktop build has no ${file}`);
        assert.equal(inBrowser[name], crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex'), name);
    }
    await page.close();
});

test('F9 offers the picture as a download', async () => {
    const page = await open(browser);
    await page.waitForTimeout(300);
    const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('F9')]);
    assert.match(download.suggestedFilename(), /^murkdelve-\d{8}-\d{6}\.png$/);
    const file = path.join(SHOTS, 'screenshot-key.png');
    await download.saveAs(file);
    assert.deepEqual([...fs.readFileSync(file).subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('Exit ends the game: the sound stops and the page offers to play again', async () => {
    const page = await open(browser);
    await page.keyboard.press('Shift'); // sound starts at the first key
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running');
    await page.keyboard.press('Control+x');
    await page.waitForFunction(() => document.body.dataset.state === 'ended');
    assert.equal(await page.evaluate(() => document.getElementById('message-text').textContent), 'The game has ended.');
    assert.equal(await page.evaluate(() => Module.SDL2.audioContext), undefined);
    assert.ok(await page.isVisible('#again'));
    await page.screenshot({path: path.join(SHOTS, 'ended.png')});
    await Promise.all([page.waitForNavigation(), page.click('#again')]);
    await page.waitForFunction(() => document.body.dataset.state === 'playing');
    assert.deepEqual(page.problems, []);
    await page.close();
});
