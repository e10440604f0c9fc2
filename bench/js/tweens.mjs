// The workload of bench/tweens.cpp (BM_TweenStep) with tween.js: 10,000 tweens of x, y and z
// over 10 s, easeInOutQuad, ping-pong forever, stepped at 60 frames per second. Prints the
// mean time of one update of all tweens, in microseconds.
import { Easing, Group, Tween } from '@tweenjs/tween.js';

const count = Number(process.argv[2] ?? 10000);
const frameMs = 1000 / 60;

const group = new Group();
for (let i = 0; i < count; i++) {
  const target = { x: 0, y: 0, z: 0 };
  const tween = new Tween(target)
    .to({ x: i, y: i * 0.5 + 10, z: -i }, 10000)
    .easing(Easing.Quadratic.InOut)
    .yoyo(true)
    .repeat(Infinity)
    .start(0);
  group.add(tween);
}

let now = 0;
function frames(n) {
  for (let k = 0; k < n; k++) {
    now += frameMs;
    group.update(now);
  }
}

frames(600); // warm up the JIT
const rounds = [];
for (let r = 0; r < 7; r++) {
  const n = 500;
  const t0 = process.hrtime.bigint();
  frames(n);
  const t1 = process.hrtime.bigint();
  rounds.push(Number(t1 - t0) / 1000 / n);
}
rounds.sort((a, b) => a - b);
const median = rounds[Math.floor(rounds.length / 2)];
console.log(JSON.stringify({ library: '@tweenjs/tween.js', tweens: count, usPerFrame: median }));
