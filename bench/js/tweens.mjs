// The workloads of bench/tweens.cpp (BM_TweenStep) with tween.js: N tweens of x, y and z over
// 10 s, easeInOutQuad (workload 0) or linear (1), ping-pong forever, stepped at 60 frames per
// second. Prints the median time of one update of all tweens, in microseconds.
//   node tweens.mjs [N] [WORKLOAD]
import { Easing, Group, Tween } from '@tweenjs/tween.js';

const count = Number(process.argv[2] ?? 10000);
const workload = Number(process.argv[3] ?? 0);
const easing = workload === 1 ? Easing.Linear.None : Easing.Quadratic.InOut;
const frameMs = 1000 / 60;

const group = new Group();
for (let i = 0; i < count; i++) {
  const target = { x: 0, y: 0, z: 0 };
  const tween = new Tween(target)
    .to({ x: i, y: i * 0.5 + 10, z: -i }, 10000)
    .easing(easing)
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

frames(Math.max(60, Math.round(6e6 / count))); // warm up the JIT
const rounds = [];
for (let r = 0; r < 7; r++) {
  const n = Math.max(20, Math.round(5e6 / count)); // about as many tween updates at every size
  const t0 = process.hrtime.bigint();
  frames(n);
  const t1 = process.hrtime.bigint();
  rounds.push(Number(t1 - t0) / 1000 / n);
}
rounds.sort((a, b) => a - b);
const median = rounds[Math.floor(rounds.length / 2)];
console.log(JSON.stringify({ library: '@tweenjs/tween.js', tweens: count, workload, usPerFrame: median }));
