// What a player keeps: progress in IndexedDB survives a reload; where storage is denied the game
// plays on and the page says progress will not be kept.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {after, before, test} = require('node:test');
const {OUTCOME, ROOT, SHOTS, demoEnd, open, planToDemo, print, runSim, start} = require('./browser.js');

let browser;
before(async () => {
    browser = await start();
});
after(async () => {
    await browser.stop();
});

// The planned route up to the win of level 1 and a little after: the runner says where that is.
function levelOneDemo() {
    const plan = JSON.parse(fs.readFileSync(path.join(ROOT, 'tests', 'playthrough', 'plan.json'), 'utf8'));
    const demo = planToDemo(plan);
    const probed = [];
    for (const line of demo) probed.push(line, 'print HighestLevel');
    const levels = runSim(probed).trim().split('\n');
    const won = levels.indexOf('HighestLevel=2');
    assert.ok(won >= 0, 'the route never wins level 1 on the runner');
    // A demo ends with its last command: the last line is one, so the wait before it is played.
    return [...demo.slice(0, won + 1), 'wait 3000', `print ${OUTCOME}`];
}

test('a demo that wins level 1, then a reload: the menu offers Select Level', async () => {
    const demo = levelOneDemo();
    fs.writeFileSync(path.join(browser.site, 'level1.txt'), demo.join('\n') + '\n');
    const page = await open(browser, '?demo=level1.txt&timedemo');
    assert.equal(await page.evaluate(() => window.murkdelve.storage), 'kept');
    const ended = await demoEnd(page);
    assert.equal(ended.split('\ntimedemo:')[0], runSim(demo).trim());
    assert.match(ended, /\nHighestLevel=2\n/);
    await page.waitForFunction(() => window.murkdelve.stores > 0);
    await page.goto(browser.url);
    await page.waitForFunction(() => document.body.dataset.state === 'playing');
    assert.equal(await print(page, 'screen HighestLevel lblLoad.Visible'), 'screen=frmMenu\nHighestLevel=2\nlblLoad.Visible=True');
    await page.waitForTimeout(300);
    await page.screenshot({path: path.join(SHOTS, 'menu-after-level1.png')});
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('storage denied: the game plays on and the page says progress will not be kept', async () => {
    const page = await open(browser, '', {
        init: () => {
            Object.defineProperty(window, 'indexedDB', {
                get() {
                    throw new DOMException('The user denied permission to access the database.', 'SecurityError');
                },
            });
        },
    });
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'playing');
    assert.equal(await page.evaluate(() => window.murkdelve.storage), 'lost');
    assert.match(await page.textContent('#status'), /^Progress will not be kept: this browser does not let the page store it/);
    await page.keyboard.press('Control+n');
    await page.waitForFunction(() => window.murkdelve.print('screen') === 'screen=frmLevel1');
    await page.screenshot({path: path.join(SHOTS, 'storage-denied.png')});
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('the player\'s name comes from the page and is kept for the next visit', async () => {
    const page = await open(browser, `?player=${encodeURIComponent('José')}`);
    assert.equal(await print(page, 'Username'), 'Username="JOSÉ"');
    await page.goto(browser.url);
    await page.waitForFunction(() => document.body.dataset.state === 'playing');
    assert.equal(await print(page, 'Username'), 'Username="JOSÉ"');
    assert.deepEqual(page.problems, []);
    await page.close();
});
