// Ashfront's service worker: the game starts with no network once it has been played here.
//
// Installing it stores what the first menu frame needs (the page, the loader, the module and
// the asset package); anything else of the site is stored the first time the page uses it.
// Every file but the page and this worker carries its content's hash in its name, so a stored
// file never goes stale, and a new build is a new worker with a list of its own: the browser
// installs it in the background and the page lets it take over at its next start, before it
// loads anything, so a running game never mixes the two builds' files.
"use strict";

// Filled in by the site builder (tools/site/build_site.py).
const SITE = /*SITE*/{"version": "unbuilt", "precache": []}/*SITE*/;
const CACHE = "ashfront-" + SITE.version;
const PAGE = new URL("./", self.registration.scope).href;

self.addEventListener("install", event => {
  // addAll fails the install when any file fails: a worker never starts with half a build.
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(SITE.precache)));
});

// The page tells a waiting worker to take over as it starts, before it loads any file.
self.addEventListener("message", event => {
  if (event.data === "take over") self.skipWaiting();
});

self.addEventListener("activate", event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("ashfront-") && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

async function stored(request) {
  const cache = await caches.open(CACHE);
  // The site has one page: whatever its options, a visit is answered by the stored page.
  const key = request.mode === "navigate" ? PAGE : request;
  const hit = await cache.match(key, {ignoreSearch: request.mode === "navigate"});
  if (hit) return hit;
  const response = await fetch(request);
  // Only whole answers are kept: a part of a file (206) is no file to answer with later.
  if (response.status === 200 && request.mode !== "navigate") await cache.put(request, response.clone());
  return response;
}

self.addEventListener("fetch", event => {
  const request = event.request;
  // Downloads from elsewhere (the promotion catalogue and its pictures) keep their own cache.
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(stored(request));
});
