// SPDX-License-Identifier: GPL-3.0-or-later
// Answers random sequences of ratings at random moments with the review
// scheduler of ts-fsrs in its default configuration and prints, as a
// tab-separated table, what it scheduled after each answer. Started by
// make-fsrs-reference.sh, which fetches ts-fsrs into the folder
// TS_FSRS_FOLDER names.
import { createRequire } from 'node:module';
import path from 'node:path';

const require = createRequire(path.join(process.env.TS_FSRS_FOLDER, 'index.js'));
const { fsrs, createEmptyCard, Rating, State, generatorParameters, FSRSVersion } = require('ts-fsrs');

const Seed = 20260101;
const LongestSequence = 15;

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
const between = (low, high) => low + Math.floor(random() * (high - low + 1));

const Minute = 60;
const Day = 86400;
// 2024-01-01 to 2026-12-31, UTC.
const FirstStart = Date.UTC(2024, 0, 1) / 1000;
const LastStart = Date.UTC(2026, 11, 31) / 1000;

// The moment the card falls due, as the reference's own tests answer.
function whenDue(now, card) {
  return Math.max(now + 1, card.due.getTime() / 1000);
}
// The moment of the next answer: when due, minutes later on the same day or
// the next, days later, or months later.
function anyMoment(now, card) {
  const kind = random();
  if (kind < 0.25)
    return whenDue(now, card);
  if (kind < 0.5)
    return now + between(1, 240) * Minute + between(0, 59);
  if (kind < 0.8)
    return now + between(1, 30) * Day + between(-6 * 3600, 6 * 3600);
  return now + between(30, 200) * Day + between(-6 * 3600, 6 * 3600);
}

// A year to six years later.
function yearsLater(now) {
  return now + between(365, 6 * 365) * Day + between(0, Day - 1);
}

function rightOrWrong() {
  return random() < 0.7 ? Rating.Good : Rating.Again;
}
function mostlyRight() {
  return random() < 0.9 ? Rating.Good : Rating.Again;
}
function anyRating() {
  return [Rating.Again, Rating.Hard, Rating.Good, Rating.Easy][between(0, 3)];
}

const scheduler = fsrs();
const parameters = generatorParameters();
const lines = [];
lines.push(
  `# ts-fsrs ${FSRSVersion} (MIT licence), fsrs() with its defaults: ` +
    `w = ${parameters.w.join(' ')}; retention ${parameters.request_retention}, ` +
    `maximum interval ${parameters.maximum_interval}, fuzz ${parameters.enable_fuzz ? 'on' : 'off'}, ` +
    `short-term ${parameters.enable_short_term ? 'on' : 'off'}, ` +
    `learning steps ${parameters.learning_steps.join(' ')}, relearning steps ${parameters.relearning_steps.join(' ')}. ` +
    `Made by scripts/make-fsrs-reference.sh, seed ${Seed}; times in UTC seconds.`
);
lines.push(
  ['sequence', 'answer', 'time', 'rating', 'scheduled_days', 'stability', 'difficulty', 'due', 'stage', 'step'].join('\t')
);

// How many sequences of each kind: right and wrong answers at any moment;
// mostly right, each answer when due, which reaches the longest intervals;
// right and wrong years apart; only wrong, years apart, where a lapse keeps
// the most stability it may; and every rating at any moment.
const kinds = [
  { count: 320, rate: rightOrWrong, nextMoment: anyMoment },
  { count: 20, rate: mostlyRight, nextMoment: whenDue },
  { count: 20, rate: rightOrWrong, nextMoment: yearsLater },
  { count: 10, rate: () => Rating.Again, nextMoment: yearsLater },
  { count: 40, rate: anyRating, nextMoment: anyMoment },
];
// One sequence of answers about a new card, a row each.
function answerSequence(sequence, rate, nextMoment) {
  const length = between(1, LongestSequence);
  let now = between(FirstStart, LastStart);
  let card = createEmptyCard(new Date(now * 1000));
  for (let answer = 1; answer <= length; ++answer) {
    if (answer > 1)
      now = nextMoment(now, card);
    const rating = rate();
    card = scheduler.next(card, new Date(now * 1000), rating).card;
    lines.push(
      [
        sequence,
        answer,
        now,
        Rating[rating],
        card.scheduled_days,
        card.stability,
        card.difficulty,
        card.due.getTime() / 1000,
        State[card.state],
        card.learning_steps,
      ].join('\t')
    );
  }
}

let sequence = 0;
for (const { count, rate, nextMoment } of kinds) {
  for (let made = 0; made < count; ++made)
    answerSequence(++sequence, rate, nextMoment);
}
process.stdout.write(lines.join('\n') + '\n');
