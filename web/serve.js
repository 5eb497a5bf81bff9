#!/usr/bin/env node
// Serves a folder of static files on 127.0.0.1 until stopped, and says where:
//   node web/serve.js FOLDER [PORT]     (PORT 0: any free port)
// The tests start it through serve(); any other static web server serves the site as well.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.ttf': 'font/ttf',
    '.txt': 'text/plain; charset=utf-8',
    '.png': 'image/png',
};

// The file an address names inside `root`, or null for one outside it.
function fileFor(root, url) {
    let name;
    try {
        name = decodeURIComponent(new URL(url, 'http://localhost').pathname);
    } catch {
        return null;
    }
    if (name.includes('\0')) return null;
    const file = path.resolve(root, '.' + path.posix.normalize('/' + name));
    if (file !== root && !file.startsWith(root + path.sep)) return null;
    return name.endsWith('/') ? path.join(file, 'index.html') : file;
}

function serve(folder, port = 8000, host = '127.0.0.1') {
    const root = path.resolve(folder);
    const server = http.createServer((request, response) => {
        if (request.method !== 'GET' && request.method !== 'HEAD') {
            response.writeHead(405, {Allow: 'GET, HEAD'}).end();
            return;
        }
        const file = fileFor(root, request.url);
        fs.stat(file || '', (error, stat) => {
            if (!file || error || !stat.isFile()) {
                response.writeHead(404, {'Content-Type': 'text/plain; charset=utf-8'}).end('Not found\n');
                return;
            }
            response.writeHead(200, {
                'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                'Content-Length': stat.size,
                'Cache-Control': 'no-cache',
            });
            if (request.method === 'HEAD') response.end();
            else fs.createReadStream(file).pipe(response);
        });
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, host, () => resolve(server));
    });
}

module.exports = {serve};

if (require.main === module) {
    const [folder, port = '8000'] = process.argv.slice(2);
    if (!folder || !/^\d+$/.test(port) || Number(port) > 65535) {
        console.error('usage: serve.js FOLDER [PORT]');
        process.exit(2);
    }
    if (!fs.existsSync(path.join(folder, 'index.html'))) {
        console.error(`serve.js: ${folder} has no index.html`);
        process.exit(1);
    }
    serve(folder, Number(port)).then(
        (server) => console.log(`Murkdelve is served at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops it)`),
        (error) => {
            console.error(`serve.js: cannot serve on 127.0.0.1:${port}: ${error.message}`);
            process.exit(1);
        });
}
