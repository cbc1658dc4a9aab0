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

  // The form: its labels, then the question being answered; letters typed
  // are said as they are drawn.
  const form = await say(page, '<enter>');
  assert.equal(form.length, 1);
  assert.match(form[0], /^Handle\. Inet Adr\. First Name\. .* Graphics Programs that you use\. .*\. Handle$/);
  assert.deepEqual(await say(page, 'Z'), ['Z']);
  assert.deepEqual(await say(page, '<enter>'), ['Inet Adr']);
  // To the trade's questions: one on the line after its words, one over two
  // lines; back again with the same question said.
  assert.equal((await say(page, '<enter> <enter> <enter> <enter> <enter> n')).at(-1), 'n. Years Drawing VGA');
  assert.deepEqual(await say(page, '<enter>'), ['Graphics Programs that you use']);
  assert.equal((await say(page, '<enter> <enter>')).at(-1), 'Formats you work in');
  assert.deepEqual(await say(page, '<enter>'), ["Number of VGA's you usualy do in a month"]);
  assert.deepEqual(await say(page, '-'), ['Formats you work in']);
  // Back to the first field; Esc there brings the menu back, said anew.
  assert.equal((await say(page, '- - - - - - - - - -')).at(-1), 'Handle');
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
    /^(3\. )?Two letter abbreviation for your handle\. This is your last chance to say something intelligent\. good luck! Two letter abbreviation for your handle$/,
    /^(\/\. )?This is your last chance to say something intelligent\. good luck!$/,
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

test('each program page has its title as its heading', async () => {
  for (const program of ['appgen', 'bbsintro']) {
    const page = await openProgram(env.browser, env.server.url, program);
    const heading = await page.evaluate(() => [document.querySelectorAll('h1').length, document.querySelector('h1')?.textContent, document.title]);
    assert.deepEqual(heading, [1, heading[2], heading[2]]);
    await page.close();
  }
});
