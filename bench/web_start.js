#!/usr/bin/env node
// How soon the menu is on the page: the time from navigation to the first frame the game draws,
// in headless Chromium from the local server, over RUNS loads (a fresh page each, the browser's
// cache kept as a returning player's is).
//   node bench/web_start.js [RUNS]     (after web/web.sh build and npm ci in web/)
'use strict';
const {start} = require('../web/tests/browser.js');

(async () => {
    const runs = Number(process.argv[2] || 10);
    const browser = await start();
    const times = [];
    for (let i = 0; i < runs; i++) {
        const page = await browser.context.newPage();
        await page.goto(browser.url);
        await page.waitForFunction(() => window.murkdelve.firstFrame() !== null, null, {timeout: 30000});
        times.push(await page.evaluate(() => window.murkdelve.firstFrame()));
        await page.close();
    }
    await browser.stop();
    const first = times[0];
    times.sort((a, b) => a - b);
    const ms = (t) => `${Math.round(t)} ms`;
    console.log(`first frame of the menu after navigation, ${runs} loads: the first ${ms(first)}, ` +
        `min ${ms(times[0])}, median ${ms(times[Math.floor(times.length / 2)])}, max ${ms(times[times.length - 1])}`);
})().catch((error) => {
    console.error(error);
    process.exit(1);
});
