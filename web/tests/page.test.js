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

test('the game draws at the size of its place, and by whole factors when that is twice the screen', async () => {
    const page = await open(browser);
    const sizes = () =>
        page.evaluate(() => {
            const canvas = document.getElementById('canvas');
            const box = canvas.getBoundingClientRect();
            const place = document.getElementById('place');
            return {width: canvas.width, height: canvas.height, cssWidth: box.width, cssHeight: box.height,
                placeWidth: place.clientWidth, placeHeight: place.clientHeight};
        });
    // 1024 x 768: the menu at its own size, the canvas as large as its place.
    let s = await sizes();
    assert.deepEqual([s.width, s.height, s.cssWidth, s.cssHeight], [s.placeWidth, s.placeHeight, s.placeWidth, s.placeHeight]);
    // Larger than twice the menu: half the pixels, each shown as two by two.
    await page.setViewportSize({width: 1400, height: 1100});
    await page.waitForFunction((w) => document.getElementById('canvas').width !== w, s.width);
    s = await sizes();
    assert.equal(s.cssWidth, s.width * 2);
    assert.equal(s.cssHeight, s.height * 2);
    assert.ok(s.placeWidth - s.cssWidth < 2 && s.placeHeight - s.cssHeight < 2, JSON.stringify(s));
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('canvas')).imageRendering), 'pixelated');
    // Painted anew at that size: the menu in the middle, as much backdrop left as right of it.
    await page.waitForTimeout(300);
    await page.screenshot({path: path.join(SHOTS, 'menu-twice.png')});
    const margins = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const copy = document.createElement('canvas');
        copy.width = canvas.width;
        copy.height = canvas.height;
        const ctx = copy.getContext('2d');
        ctx.drawImage(canvas, 0, 0);
        const row = ctx.getImageData(0, Math.floor(canvas.height / 2), canvas.width, 1).data;
        const backdrop = (x) => row[4 * x] === 192 && row[4 * x + 1] === 0 && row[4 * x + 2] === 0;
        let left = 0;
        while (left < canvas.width && backdrop(left)) left++;
        let right = 0;
        while (right < canvas.width && backdrop(canvas.width - 1 - right)) right++;
        return [left, right];
    });
    assert.ok(margins[0] > 0 && Math.abs(margins[0] - margins[1]) <= 1, `the backdrop left and right of the menu: ${margins}`);
    // Level 1 is larger than half of that: whole again.
    await page.keyboard.press('Control+n');
    await page.waitForFunction(() => window.murkdelve.print('screen') === 'screen=frmLevel1');
    await page.waitForFunction(() => document.getElementById('canvas').width === document.getElementById('place').clientWidth);
    assert.deepEqual(page.problems, []);
    await page.close();
});
