// When something fails, the page says so in words: no WebAssembly, a file that did not load, the
// game stopped with an error.
'use strict';
const assert = require('node:assert/strict');
const {after, before, test} = require('node:test');
const {open, start} = require('./browser.js');

let browser;
before(async () => {
    browser = await start();
});
after(async () => {
    await browser.stop();
});

const cases = [
    {
        name: 'no WebAssembly',
        init: () => delete window.WebAssembly,
        says: /^This browser cannot run WebAssembly, which the game needs\./,
    },
    {name: 'a demo that is not there', query: '?demo=missing.txt', says: /^The file missing\.txt could not be loaded: the server answered 404 Not Found\./},
    {name: 'a demo named outside the page\'s folder', query: '?demo=../secret', says: /^The demo "\.\.\/secret" is not the name of a file beside the page\./},
    {name: 'the program not loaded', route: '**/murkdelve.wasm', says: /^The file murkdelve\.wasm could not be loaded/},
    {name: 'its script not loaded', route: '**/murkdelve.js', says: /^The file murkdelve\.js could not be loaded\./},
    {name: 'the game stopped with an error', after: () => abort('a test'), says: /^The game stopped with an error: .*a test/},
];

for (const c of cases) {
    test(`${c.name}: the page says so`, async () => {
        const page = await browser.context.newPage();
        if (c.init) await page.addInitScript(c.init);
        if (c.route) await page.route(c.route, (route) => route.abort());
        await page.goto(browser.url + (c.query || ''));
        if (c.after) {
            await page.waitForFunction(() => document.body.dataset.state === 'playing');
            await page.evaluate(c.after).catch(() => {});
        }
        await page.waitForFunction(() => document.body.dataset.state === 'failed', null, {timeout: 20000});
        assert.match(await page.textContent('#message-text'), c.says);
        assert.ok(await page.isVisible('#again'));
        await page.close();
    });
}
