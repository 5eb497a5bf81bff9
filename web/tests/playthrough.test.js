// The whole game, menu to champion, played in the browser as a timedemo along the planned route
// (tests/playthrough/plan.json): it ends exactly as the desktop's runner ends the same demo.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {after, before, test} = require('node:test');
const {OUTCOME, ROOT, SHOTS, demoEnd, open, planToDemo, runSim, start} = require('./browser.js');

let browser;
before(async () => {
    browser = await start();
});
after(async () => {
    await browser.stop();
});

test('the whole-game route as a timedemo ends as on the runner', async () => {
    const plan = JSON.parse(fs.readFileSync(path.join(ROOT, 'tests', 'playthrough', 'plan.json'), 'utf8'));
    const demo = [...planToDemo(plan), 'wait 1000', `print ${OUTCOME}`];
    const expected = runSim(demo).trim();
    assert.match(expected, /^screen=frmMenu\nLives=\d+\nPoints=13200\nCurrentLevel=6\nHighestLevel=6$/);
    fs.writeFileSync(path.join(browser.site, 'route.txt'), demo.join('\n') + '\n');
    const page = await open(browser, '?demo=route.txt&timedemo');
    const ended = await demoEnd(page);
    const [outcome, speed] = ended.split('\ntimedemo: ');
    console.log(`timedemo in the browser: ${speed}`);
    assert.equal(outcome, expected);
    await page.screenshot({path: path.join(SHOTS, 'route-end.png')});
    assert.deepEqual(page.problems, []);
    await page.close();
});
