// SPDX-License-Identifier: GPL-3.0-or-later
// Prints, as a tab-separated table, turf's great-circle distance and initial
// bearing between pairs of places, and the place turf's destination reaches
// from the first of each pair along a bearing and a distance. Started by
// make-distance-reference.sh, which fetches turf into the folder TURF_FOLDER
// names.
import { createRequire } from 'node:module';
import path from 'node:path';

const require = createRequire(path.join(process.env.TURF_FOLDER, 'index.js'));
const { distance } = require('@turf/distance');
const { bearing } = require('@turf/bearing');
const { destination } = require('@turf/destination');

const Seed = 20260315;
const RandomPairs = 300;

// mulberry32: a small seeded generator, so that the table comes out the same
// on every run.
function generator(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
const random = generator(Seed);
const between = (low, high) => low + random() * (high - low);
// Five decimals, as the towns' coordinates have them.
const rounded = (value) => Math.round(value * 1e5) / 1e5;

// Poland and a little around it: latitude 48.8 to 55.1, longitude 13.8 to 24.4.
const placeInPoland = () => [rounded(between(48.8, 55.1)), rounded(between(13.8, 24.4))];

const pairs = [];
// The edges, as [latitude, longitude] pairs.
pairs.push([[52.2297, 21.0122], [52.2297, 21.0122]]); // the same place
pairs.push([[52.2297, 21.0122], [-52.2297, -158.9878]]); // the antipodes
pairs.push([[52.2297, 21.0122], [-52.2, -158.95]]); // nearly the antipodes
pairs.push([[50.0, 19.0], [54.0, 18.99999]]); // just west of north
pairs.push([[50.0, 19.0], [54.0, 19.00001]]); // just east of north
pairs.push([[54.0, 19.0], [50.0, 19.0]]); // due south
pairs.push([[0.0, 10.0], [0.0, 20.0]]); // due east on the equator
pairs.push([[0.0, 20.0], [0.0, 10.0]]); // due west on the equator
pairs.push([[10.0, 179.9], [10.0, -179.9]]); // across the 180th meridian, east
pairs.push([[10.0, -179.9], [10.0, 179.9]]); // and west
pairs.push([[89.9, 0.0], [89.9, 180.0]]); // over the north pole
pairs.push([[-89.9, 45.0], [-89.9, -135.0]]); // over the south pole
pairs.push([[49.0, 14.1], [54.8, 24.1]]); // corner to corner of Poland
pairs.push([[52.40692, 16.92993], [-33.86785, 151.20732]]); // to the other side of the world
for (let made = 0; made < RandomPairs; ++made)
  pairs.push([placeInPoland(), placeInPoland()]);

const lines = [];
lines.push(
  `# @turf/distance, @turf/bearing and @turf/destination ${process.env.TURF_VERSION} (MIT licence), ` +
    `in kilometres (a sphere of radius 6371.0088 km) and degrees. Made by ` +
    `scripts/make-distance-reference.sh, seed ${Seed}.`
);
lines.push(
  ['from_latitude', 'from_longitude', 'to_latitude', 'to_longitude', 'distance_km', 'bearing',
    'walk_bearing', 'walk_km', 'reached_latitude', 'reached_longitude'].join('\t')
);
for (const [from, to] of pairs) {
  // turf takes [longitude, latitude].
  const start = [from[1], from[0]];
  const end = [to[1], to[0]];
  // Walks of the exercises' length mostly, a few of a continent's.
  const walkBearing = rounded(between(-180, 540));
  const walkKm = rounded(random() < 0.9 ? between(0, 300) : between(300, 5000));
  const reached = destination(start, walkKm, walkBearing, { units: 'kilometers' }).geometry.coordinates;
  lines.push(
    [
      from[0],
      from[1],
      to[0],
      to[1],
      distance(start, end, { units: 'kilometers' }),
      bearing(start, end),
      walkBearing,
      walkKm,
      reached[1],
      reached[0],
    ].join('\t')
  );
}
process.stdout.write(lines.join('\n') + '\n');
