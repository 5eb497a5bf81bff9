// web/serve.js serves the site's files and nothing outside it.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const {after, before, test} = require('node:test');
const {serve} = require('../serve.js');

let server, root, port;
before(async () => {
    root = fs.mkdtempSync(path.join(os.tmpdir(), 'murkdelve-serve-'));
    fs.mkdirSync(path.join(root, 'site', 'fonts'), {recursive: true});
    fs.writeFileSync(path.join(root, 'site', 'index.html'), '<p>page</p>');
    fs.writeFileSync(path.join(root, 'site', 'murkdelve.wasm'), 'wasm');
    fs.writeFileSync(path.join(root, 'site', 'fonts', 'a b.ttf'), 'font');
    fs.writeFileSync(path.join(root, 'secret.txt'), 'secret');
    server = await serve(path.join(root, 'site'), 0);
    port = server.address().port;
});
after(async () => {
    await new Promise((resolve) => server.close(resolve));
    fs.rmSync(root, {recursive: true, force: true});
});

// Sends the request line as written, without a client's own clean-up of the path.
function get(target, method = 'GET') {
    return new Promise((resolve, reject) => {
        const request = http.request({host: '127.0.0.1', port, method, path: target}, (response) => {
            let body = '';
            response.on('data', (chunk) => (body += chunk));
            response.on('end', () => resolve({status: response.statusCode, type: response.headers['content-type'], body}));
        });
        request.on('error', reject);
        request.end();
    });
}

test('the site\'s files, with their types', async () => {
    const cases = [
        ['/', 200, 'text/html; charset=utf-8', '<p>page</p>'],
        ['/index.html?player=x', 200, 'text/html; charset=utf-8', '<p>page</p>'],
        ['/murkdelve.wasm', 200, 'application/wasm', 'wasm'],
        ['/fonts/a%20b.ttf', 200, 'font/ttf', 'font'],
    ];
    for (const [target, status, type, body] of cases) assert.deepEqual(await get(target), {status, type, body}, target);
});

test('nothing outside the site, and only GET and HEAD', async () => {
    for (const target of ['/../secret.txt', '/fonts/../../secret.txt', '/%2e%2e/secret.txt', '/..%2fsecret.txt', '/fonts',
        '/missing', '/index.html%00.txt', '/%E0%A4%A'])
        assert.equal((await get(target)).status, 404, target);
    assert.equal((await get('/', 'POST')).status, 405);
    assert.deepEqual(await get('/', 'HEAD'), {status: 200, type: 'text/html; charset=utf-8', body: ''});
});
