// Keeps the site's own files for offline use, and nothing else: each request
// for one of them is answered from the cache, anything else goes to the
// network untouched. The files every visitor needs are kept at install; a
// code page's tables, which only some visitors need, once they are fetched. A new build has a new cache name, which replaces the old;
// its files are fetched past the browser's HTTP cache, which may still hold
// the old release's.
"use strict";

const CACHE = "@TAVRINO_CACHE@";
const FILES = [
  "./",
@TAVRINO_FILES@];
const ON_DEMAND = [
@TAVRINO_ON_DEMAND@].map((file) => new URL(file, self.location).href);

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" })))).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((cached) => cached ?? fetch(request).then((response) => {
        const url = new URL(request.url);
        url.search = "";
        if (response.ok && ON_DEMAND.includes(url.href)) cache.put(url.href, response.clone());
        return response;
      }))));
});
