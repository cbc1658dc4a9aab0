// What the live region says for screen readers: the words the programs
// draw (the lit menu entry as the arrows move, the question of each field
// entered), the text screen's lines as the headless variants print them, the
// end of a run; and the pages' headings.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  expectedBytes, noPageErrors, openProgram, runHeadless, scratchDir, scriptBytes, sleep, spoken, typeScript,
  useSiteAndBrowser, waitForExit,
} from './support.mjs';

const env = useSiteAndBrowser();

// The list of the questions on the screen, and the one marked as answered.
function labelList(page) {
  return page.evaluate(() => {
    const items = [...document.querySelectorAll('#labels li')];
    return { items: items.map((i) => i.textContent), current: items.find((i) => i.getAttribute('aria-current'))?.textContent };
  });
}

// The lines standard output shows, as the text screen types them:
// Backspace takes back a character, a carriage return the line, the bell
// shows nothing.
function screenLines(stdout) {
  const lines = [];
  let line = '';
  for (const c of stdout) {
    if (c === '\n') { lines.push(line.trim()); line = ''; }
    else if (c === '\r') line = '';
    else if (c === '\b') line = line.slice(0, -1);
    else if (c !== '\x07') line += c;
  }
  if (line.trim()) lines.push(line.trim());
  return lines.filter(Boolean);
}

const ended = /^The program has ended( \(status \d+\))?\. Run again/;

// Types a script and waits until the program has read it and said what it
// says while it waits for the next key.
async function say(page, script) {
  const before = (await spoken(page)).length;
  const read = await page.evaluate(() => window.orvex.keysRead);
  await typeScript(page, script);
  await page.waitForFunction((n) => window.orvex.keysRead >= n, { timeout: 10000 }, read + scriptBytes(script));
  await sleep(300);
  return (await spoken(page)).slice(before);
}

test("the menu's lit entry and each field's question are said as they come", async () => {
  const page = await openProgram(env.browser, env.server.url, 'appgen');
  await page.waitForFunction(() => window.spokenLog.length > 0, { timeout: 10000 });
  const menu = (await spoken(page)).join(' ');
  for (const words of ['Orvex Application', 'Apply for Ansi Artist', 'Apply for Distro Site', 'Quit to DOS'])
    assert.ok(menu.includes(words), `"${words}" not in: ${menu}`);
  assert.deepEqual(await say(page, '<down>'), ['Apply for VGA Artist, selected']);
  assert.equal((await say(page, '<up> <up>')).at(-1), 'Quit to DOS, selected');
  assert.equal((await say(page, '<down> <down>')).at(-1), 'Apply for VGA Artist, selected');

  // The form: its hint and the question being answered with its capacity,
  // the page's questions in a list; letters typed are said as they are drawn.
  assert.deepEqual(await say(page, '<enter>'), ['+/- to switch feilds. Handle, up to 10 characters']);
  const list = await labelList(page);
  for (const label of ['Handle', 'Inet Adr', 'First Name', 'Graphics Programs that you use', "Number of VGA's you usualy do in a month"])
    assert.ok(list.items.includes(label), `"${label}" not in the list: ${list.items.join(' | ')}`);
  assert.equal(list.current, 'Handle');
  assert.deepEqual(await say(page, 'Z'), ['Z']);
  assert.deepEqual(await say(page, '<enter>'), ['Inet Adr, up to 33 characters']);
  assert.equal((await labelList(page)).current, 'Inet Adr');
  // To the trade's questions: one on the line after its words, one over two
  // lines; back again with the same question said.
  assert.equal((await say(page, '<enter> <enter> <enter> <enter> <enter> n')).at(-1), 'n. Years Drawing VGA, up to 2 characters');
  assert.deepEqual(await say(page, '<enter>'), ['Graphics Programs that you use, up to 32 characters']);
  assert.equal((await say(page, '<enter> <enter>')).at(-1), 'Formats you work in, up to 14 characters');
  assert.deepEqual(await say(page, '<enter>'), ["Number of VGA's you usualy do in a month, up to 2 characters"]);
  assert.deepEqual(await say(page, '-'), ['Formats you work in, up to 14 characters']);
  // Back to the first field; Esc there brings the menu back, said anew.
  assert.equal((await say(page, '- - - - - - - - - -')).at(-1), 'Handle, up to 10 characters');
  const back = await say(page, '<esc>');
  assert.equal(back.length, 1);
  assert.match(back[0], /Apply for Ansi Artist\. .*Quit to DOS\. Apply for Ansi Artist, selected$/);
  noPageErrors(page);
  await page.close();
});

// The VGA Artist's application of the other tests, up to the closing page.
const form = expectedBytes('vga_artist.keys').toString('latin1').split('\n')[0];

// Runs of each program: the page must say the lines the headless variant
// prints, then that the program has ended; and on the way, what else.
const runs = [
  ['appgen', 'the credits after Quit', '<up> <enter>', null, []],
  ['bbsintro', "the intro's exit lines", 'x', null, []],
  ['appgen', 'the message for a missing font', '', () => {
    window.Module = { onRuntimeInitialized() { FS.unlink('/modern.fon'); } };
  }, []],
  // The closing page's words and its questions as they come (after the last
  // key typed, if the program read it with the key that went on).
  ['appgen', 'the failure lines', `${form} Z/ hi <enter> y`, null, [
    /^(3\. )?Two letter abbreviation for your handle, up to 2 characters$/,
    /^(\/\. full\. )?This is your last chance to say something intelligent\. good luck!, up to 128 characters$/,
    /^(i\. )?Was THAT the best you could do!\? \(hit 'y' to accept message, 'n' to re-enter\.\)$/,
  ]],
];

for (const [program, label, script, init, onTheWay] of runs) {
  test(`the text screen's lines are said: ${label}`, async () => {
    const page = await openProgram(env.browser, env.server.url, program, { init });
    if (program === 'bbsintro') {
      // The intro's first line, drawn in graphics mode, is said as it shows.
      await page.waitForFunction(() => window.spokenLog.length > 0, { timeout: 10000 });
    }
    const before = init ? 0 : (await spoken(page)).length;
    await typeScript(page, script);
    await waitForExit(page);
    await sleep(100);
    const said = (await spoken(page)).slice(before);

    const dir = scratchDir(`spoken-${program}`);
    const keys = program === 'bbsintro' ? `@frame=10 ${script}` : script;
    const run = runHeadless(program, keys ? ['--keys', keys] : [], dir, { font: !init });
    const lines = screenLines(run.stdout);
    assert.ok(lines.length > 0);
    assert.deepEqual(said.slice(-lines.length - 1, -1), lines);
    assert.match(said.at(-1), ended);
    if (init) assert.equal(said.length, lines.length + 1, `said before the message: ${said}`);
    for (const words of onTheWay) assert.ok(said.some((s) => words.test(s)), `${words} not said: ${said.join(' | ')}`);
    noPageErrors(page);
    await page.close();
  });
}

// Keys typed into a field: a deletion says what it took back, a character
// the program cannot be given says so, and a field is said full when its
// last place is typed, before the next question.
test('deletions, refused characters and a full field are said', async () => {
  const page = await openProgram(env.browser, env.server.url, 'appgen');
  await say(page, '<down> <enter>');
  const words = [...await say(page, 'Zed <bs> <bs>')];
  // A key whose character code page 437 lacks reaches the program as nothing.
  const before = (await spoken(page)).length;
  await page.evaluate(() => document.getElementById('canvas').dispatchEvent(
    new KeyboardEvent('keydown', { key: '\u{1F600}', bubbles: true, cancelable: true })));
  await sleep(300);
  words.push(...(await spoken(page)).slice(before));
  words.push(...await say(page, 'x'));
  assert.deepEqual(words, ['Z', 'e', 'd', 'd deleted', 'e deleted', '\u{1F600} cannot be typed', 'x']);
  // Eight more fill the handle's ten places.
  const full = (await say(page, 'abcdefgh')).join(' ');
  assert.match(full, /h\. full\. Inet Adr, up to 33 characters$/);
  assert.deepEqual(await say(page, '-'), ['Handle, up to 10 characters']);
  assert.deepEqual(await say(page, '<bs>'), ['Backspace, nothing to delete']);
  noPageErrors(page);
  await page.close();
});

// The intro's lines come round again after its eight: each is said every
// time it is drawn anew, the same on the second round as on the first.
test("the intro's lines are said each time they are drawn anew", async () => {
  const page = await openProgram(env.browser, env.server.url, 'bbsintro');
  await page.waitForFunction(() => window.spokenLog.length >= 16, { timeout: 90000, polling: 500 });
  const said = await spoken(page);
  assert.equal(new Set(said.slice(0, 8)).size, 8, `the first round: ${said.slice(0, 8).join(' | ')}`);
  assert.deepEqual(said.slice(8, 16), said.slice(0, 8));
  noPageErrors(page);
  await page.close();
});

test('each program page has its title as its heading', async () => {
  for (const program of ['appgen', 'bbsintro']) {
    const page = await openProgram(env.browser, env.server.url, program);
    const heading = await page.evaluate(() => [document.querySelectorAll('h1').length, document.querySelector('h1')?.textContent, document.title]);
    assert.deepEqual(heading, [1, heading[2], heading[2]]);
    await page.close();
  }
});
