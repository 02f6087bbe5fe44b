// Keeps the site of one build for play without the network. The build writes in the cache's name
// (the project's version and the files' hashes) and each file's hash: a new build is a new worker
// with a cache of its own, filled whole before it takes over, and the only one it answers from.
'use strict';
const CACHE = '@TOVIK_CACHE@';
const FILES = @TOVIK_FILES@;
// Whatever the server said: the compiler streams the program only from application/wasm.
const TYPES = {
  html: 'text/html; charset=utf-8', js: 'text/javascript', wasm: 'application/wasm', css: 'text/css',
  woff2: 'font/woff2', txt: 'text/plain; charset=utf-8', png: 'image/png', ico: 'image/vnd.microsoft.icon',
  webmanifest: 'application/manifest+json',
};
const scope = new URL('./', self.location).pathname;

const hex = (digest) => Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');

// A file that is not the one this build hashed (the server already holds a newer build, or is
// midway through copying one) fails the install: the site stays with the worker it had.
async function fetched([name, hash]) {
  const response = await fetch(name, { cache: 'no-store' });
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  const body = await response.arrayBuffer();
  if (hex(await crypto.subtle.digest('SHA-256', body)) !== hash) throw new Error(`${name} is not of build ${CACHE}`);
  return [name, new Response(body, { headers: { 'Content-Type': TYPES[name.split('.').pop()] } })];
}

async function precache() {
  const responses = await Promise.all(FILES.map(fetched));
  const cache = await caches.open(CACHE);
  try {
    await Promise.all(responses.map(([name, response]) => cache.put(name, response)));
  } catch (e) {
    await caches.delete(CACHE);
    throw e;
  }
}

self.addEventListener('install', (event) => event.waitUntil(precache()));

// A page of the build before asks once it has all its files, so that no page gets files of two builds.
self.addEventListener('message', (event) => {
  if (event.data === 'activate') self.skipWaiting();
});

self.addEventListener('activate', (event) => event.waitUntil((async () => {
  for (const name of await caches.keys())
    if (name !== CACHE) await caches.delete(name);
  await self.clients.claim();
})()));

const names = new Set(FILES.map(([name]) => name));
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin || !url.pathname.startsWith(scope)) return;
  const name = url.pathname.slice(scope.length) || 'index.html';
  if (!names.has(name)) return;
  // caches.match, not caches.open: a worker replaced while a page still runs must not make its
  // deleted cache anew.
  event.respondWith(caches.match(name, { cacheName: CACHE }).then((cached) => cached || fetch(event.request)));
});
