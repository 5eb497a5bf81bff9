// Murkdelve's page: loads the game (murkdelve.js and murkdelve.wasm) behind a loading bar, gives it
// its fonts, the player's name, a demo and its progress folder (kept in the browser's IndexedDB),
// gives it the keys the browser would otherwise take, and says in words what went wrong when
// something does.
//   index.html?player=NAME        the player's name, kept in the browser for the next visits
//   index.html?demo=FILE          plays the demo FILE beside the page; &timedemo as fast as it goes
'use strict';
(function () {
    const $ = (id) => document.getElementById(id);
    const canvas = $('canvas');
    const params = new URLSearchParams(location.search);
    const body = document.body;
    body.dataset.state = 'loading';

    // What the page tells the player, and what its tests read.
    const page = (window.murkdelve = {
        storage: 'unknown', // 'kept' once IndexedDB holds the progress folder; 'lost' where it cannot
        stores: 0, // progress written through to IndexedDB
        demoEnd: null, // what the runner prints at the demo's end
        downloads: [],
        firstFrame: () => (window.Module && Module.firstFrame) || null, // ms after navigation
        print: (names) => (window.Module && Module.ccall ? Module.ccall('md_web_print', 'string', ['string'], [names]) : ''),
    });

    let stopped = false;
    let storageNote = '';
    let notice = '';
    function showStatus() {
        $('status').textContent = [storageNote, notice].filter(Boolean).join(' ');
    }
    function say(text) {
        notice = text;
        showStatus();
    }
    // The game is over, one way or another: the page says why and offers to start again.
    function stop(state, text) {
        if (stopped) return;
        stopped = true;
        body.dataset.state = state;
        $('loading').hidden = true;
        $('message-text').textContent = text;
        $('again').hidden = false;
        $('message').hidden = false;
        $('actions').hidden = true; // no game left to give keys to
        if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
        $('again').focus();
    }
    const fail = (text) => stop('failed', text);
    $('again').addEventListener('click', () => location.reload());

    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
        fail('This browser cannot run WebAssembly, which the game needs. A recent Firefox, Chromium or Safari can.');
        return;
    }

    // --- The files the game needs, with one loading bar for all of them ------------------------
    const loaded = new Map(); // url -> [received, total]
    function progress() {
        let received = 0;
        let total = 0;
        for (const [r, t] of loaded.values()) {
            received += r;
            total += Math.max(t, r);
        }
        $('progress').value = total ? received / total : 0;
    }
    async function fetchBytes(url) {
        let response;
        try {
            response = await fetch(url);
        } catch (error) {
            throw new Error(`The file ${url} could not be loaded (${error.message}).`);
        }
        if (!response.ok) throw new Error(`The file ${url} could not be loaded: the server answered ${response.status} ${response.statusText}.`);
        const total = Number(response.headers.get('Content-Length')) || 0;
        loaded.set(url, [0, total]);
        const reader = response.body.getReader();
        const chunks = [];
        let received = 0;
        for (;;) {
            const {done, value} = await reader.read();
            if (done) break;
            chunks.push(value);
            received += value.length;
            loaded.set(url, [received, total]);
            progress();
        }
        const bytes = new Uint8Array(received);
        let at = 0;
        for (const chunk of chunks) {
            bytes.set(chunk, at);
            at += chunk.length;
        }
        return bytes;
    }

    const FONTS = ['sans-regular.ttf', 'sans-bold.ttf', 'mono-regular.ttf'];
    const files = FONTS.map((name) => fetchBytes(`fonts/${name}`).then((bytes) => [`/fonts/${name}`, bytes]));
    const args = [];

    // A demo is a file beside the page, named plainly.
    const demo = params.get('demo');
    if (demo !== null) {
        if (!/^[A-Za-z0-9][A-Za-z0-9._-]*$/.test(demo)) {
            fail(`The demo "${demo}" is not the name of a file beside the page.`);
            return;
        }
        files.push(
            fetchBytes(demo).then((bytes) => {
                // The game knows a demo has played to its end once it has read past its last line.
                if (bytes.length && bytes[bytes.length - 1] !== 10) {
                    const ended = new Uint8Array(bytes.length + 1);
                    ended.set(bytes);
                    ended[bytes.length] = 10;
                    bytes = ended;
                }
                return ['/demo.txt', bytes];
            }));
        args.push('--demo', '/demo.txt');
        if (params.has('timedemo')) args.push('--timedemo');
    }

    // The player's name: from the address, kept in the browser for the next visit.
    let player = params.get('player');
    try {
        if (player !== null) localStorage.setItem('murkdelve.player', player);
        else player = localStorage.getItem('murkdelve.player');
    } catch {
        // A browser that keeps nothing: the name counts for this visit only.
    }
    if (player) args.push('--player', player);

    const wasm = fetchBytes('murkdelve.wasm');
    const allFiles = Promise.all(files);
    allFiles.catch((error) => fail(error.message));
    wasm.catch((error) => fail(error.message));

    // --- The progress folder: IndexedDB through IDBFS, written through at every save ------------
    let storing = false;
    let storeAgain = false;
    function storageLost(why) {
        page.storage = 'lost';
        body.dataset.storage = 'lost';
        storageNote = `Progress will not be kept: this browser does not let the page store it (${String(why).replace(/\.$/, '')}).`;
        showStatus();
    }
    function storeSoon() {
        if (page.storage !== 'kept') return;
        if (storing) {
            storeAgain = true;
            return;
        }
        storing = true;
        // After the step that saved: the whole save (file, rename, folder) is done by then.
        setTimeout(() => {
            try {
                Module.FS.syncfs(false, (error) => {
                    storing = false;
                    if (error) return storageLost(error.message || String(error));
                    page.stores++;
                    body.dataset.stores = String(page.stores);
                    if (storeAgain) {
                        storeAgain = false;
                        storeSoon();
                    }
                });
            } catch (error) {
                storing = false;
                storageLost(error.message);
            }
        });
    }
    function mountProgress() {
        const FS = Module.FS;
        FS.mkdir('/progress');
        const mount = FS.mount(FS.filesystems.IDBFS, {}, '/progress').mount;
        // The game saves its progress file as on the desktop: a new file, synced, renamed over the
        // old one, and the folder synced. A sync of anything in the progress folder writes the
        // folder through to IndexedDB.
        const memfs = FS.filesystems.MEMFS;
        for (const kind of ['file', 'dir']) {
            const ops = memfs.ops_table[kind].stream;
            const before = ops.fsync;
            ops.fsync = (stream) => {
                if (stream.node.mount === mount) storeSoon();
                return before ? before(stream) : 0;
            };
        }
        Module.addRunDependency('md-progress');
        const done = (error) => {
            if (error) storageLost(error.message || String(error));
            else {
                page.storage = 'kept';
                body.dataset.storage = 'kept';
            }
            Module.removeRunDependency('md-progress');
        };
        try {
            FS.syncfs(true, done);
        } catch (error) {
            done(error);
        }
    }
    function writeFiles() {
        Module.addRunDependency('md-files');
        allFiles.then((list) => {
            Module.FS.mkdir('/fonts');
            for (const [name, bytes] of list) Module.FS.writeFile(name, bytes);
            Module.removeRunDependency('md-files');
        }, () => {});
    }

    // --- What the game tells the page ----------------------------------------------------------
    const md = {
        started() {
            body.dataset.state = 'playing';
            $('loading').hidden = true;
            canvas.focus();
        },
        ended() {
            stop('ended', 'The game has ended.');
        },
        failed(text) {
            fail(`The game could not start: ${text}.`);
        },
        notice(text) {
            say(text);
        },
        demoEnded(text) {
            page.demoEnd = text;
            body.dataset.demo = 'ended';
            say('The demo has ended; play on.');
        },
        download(bytes, name) {
            const url = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
            const link = document.createElement('a');
            link.href = url;
            link.download = name;
            document.body.append(link);
            link.click();
            link.remove();
            setTimeout(() => URL.revokeObjectURL(url), 60000);
            page.downloads.push(name);
        },
        toggleFullScreen,
    };

    function toggleFullScreen() {
        if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
        else if ($('place').requestFullscreen) {
            $('place')
                .requestFullscreen()
                .catch((error) => say(`The browser refused full screen (${error.message}).`));
        }
    }
    // In full screen the page may ask for every key, Ctrl-N and Esc too (Esc held leaves).
    document.addEventListener('fullscreenchange', () => {
        const keyboard = navigator.keyboard;
        if (document.fullscreenElement) {
            if (keyboard && keyboard.lock) keyboard.lock().catch(() => {});
        } else if (keyboard && keyboard.unlock) {
            keyboard.unlock();
        }
        canvas.focus();
    });

    // The game's Ctrl keys, which the browser would also act on; the keys that scroll the page.
    const CTRL_KEYS = new Set(['a', 'h', 'l', 'n', 'p', 'r', 's', 'x']);
    const PAGE_KEYS = new Set([' ', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Backspace', 'F9']);
    window.addEventListener(
        'keydown',
        (event) => {
            if (stopped || event.target.tagName === 'BUTTON' && (event.key === 'Enter' || event.key === ' ')) return;
            const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
            if ((event.ctrlKey && !event.altKey && CTRL_KEYS.has(key)) || PAGE_KEYS.has(key) || (event.altKey && key === 'Enter'))
                event.preventDefault();
        },
        true);

    // The buttons give the game its Ctrl keys, and leave the keyboard with the game.
    for (const button of document.querySelectorAll('#actions button')) {
        button.addEventListener('mousedown', (event) => event.preventDefault());
        button.addEventListener('click', () => {
            if (button.dataset.key && Module._md_web_key) Module._md_web_key(button.dataset.key.charCodeAt(0), 1);
            if (button.id === 'full') toggleFullScreen();
            canvas.focus();
        });
    }
    canvas.addEventListener('mousedown', () => canvas.focus());

    // The game's notices come as its window's title ("Murkdelve -- ...").
    new MutationObserver(() => {
        const match = /^Murkdelve -- (.*)$/.exec(document.title);
        say(match ? match[1] : notice);
    }).observe(document.querySelector('title'), {childList: true, characterData: true, subtree: true});

    // A new size, or the page seen again: the game paints it all.
    const repaint = () => {
        if (body.dataset.state === 'playing' && Module._md_web_repaint) Module._md_web_repaint();
    };
    new ResizeObserver(repaint).observe($('place'));
    document.addEventListener('visibilitychange', repaint);

    window.addEventListener('error', (event) => fail(`The game stopped with an error: ${event.message}.`));
    window.addEventListener('unhandledrejection', (event) => fail(`The game stopped with an error: ${event.reason}.`));

    // --- The program ---------------------------------------------------------------------------
    window.Module = {
        canvas,
        arguments: args,
        md,
        preRun: [mountProgress, writeFiles],
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        onAbort: (what) => fail(`The game stopped with an error: ${what}.`),
        instantiateWasm(imports, receive) {
            wasm.then((bytes) => WebAssembly.instantiate(bytes, imports))
                .then((result) => receive(result.instance, result.module))
                .catch((error) => fail(`The game could not be started: ${error.message}.`));
            return {};
        },
    };
    const script = document.createElement('script');
    script.src = 'murkdelve.js';
    script.onerror = () => fail('The file murkdelve.js could not be loaded.');
    document.body.append(script);
})();
