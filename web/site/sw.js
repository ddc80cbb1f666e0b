// The page offline: every file of the site (the list and the version are
// filled in by the build) kept in a cache of this version, answered from it
// first; the network serves only what the cache lacks. A new build's worker
// fetches its own copy, takes over and deletes the older caches.
const version = '/*VERSION*/';
const files = [/*FILES*/];
const cacheName = `rfcalc-${version}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('rfcalc-') && k !== cacheName).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page is one file whatever its query (?program=pinet&lang=en).
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
