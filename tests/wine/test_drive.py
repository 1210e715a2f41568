#!/usr/bin/env python3
"""drive.py against a stand-in for gui_driver that passes, fails, dies without its log (as when Wine
loses the X connection) or hangs, as its table says: every end is reported as the scenario needs it,
a run Wine ended is run once more and counted, and a second such end fails."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
LIB = os.path.join(HERE, 'lib.sh')

# The stand-in: takes gui_driver's command line, with Z: paths; reads what to do on its Nth run of
# `script` from $FAKE_PLAN (words: pass, fail, die, hang) and counts runs in $FAKE_DIR/runs.
FAKE = r'''
import os, sys, time
def unix(path): return path[2:].replace('\\', '/')
args = sys.argv[1:]
state = os.environ['FAKE_DIR']
if args[0] == 'end-started':
    open(os.path.join(state, 'ended'), 'a').write('ended\n')
    sys.exit(int(os.environ.get('FAKE_END_STATUS', '0')))
options = dict(zip(args[1::2], args[2::2]))
runs_path = os.path.join(state, 'runs')
runs = len(open(runs_path).read().split()) if os.path.exists(runs_path) else 0
open(runs_path, 'a').write('run\n')
plan = os.environ['FAKE_PLAN'].split()
what = plan[min(runs, len(plan) - 1)]
open(unix(options['--pid-file']), 'w').write('4242 1\n')
print('driver run %d: %s' % (runs + 1, what))
if what == 'hang':
    time.sleep(30)
if what == 'die':
    sys.exit(1)
log = open(unix(options['--out']), 'w')
if what == 'pass':
    log.write('ok wait-window\n')
    sys.exit(0)
log.write('ok start\nFAIL expect-ink --rect 1,2,3,4\n  no ink in 1,2,3,4\nok close\n')
sys.exit(2)
'''


def read_lines(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding='utf-8') as f:
        return f.read().splitlines()


class DriveTest(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory()
        self.work_root = os.path.join(self.temp.name, 'work')
        # lib.sh's folder for the scenario (it empties it when sourced).
        self.work = os.path.join(self.work_root, 'scenario-x')
        self.state = os.path.join(self.temp.name, 'state')
        os.makedirs(self.state)
        fake = os.path.join(self.temp.name, 'fake_driver.py')
        with open(fake, 'w') as f:
            f.write(FAKE)
        self.fake = fake
        self.retry_log = os.path.join(self.temp.name, 'retries.log')
        open(self.retry_log, 'w').close()

    def tearDown(self):
        self.temp.cleanup()

    def fresh(self):
        self.tearDown()
        self.setUp()

    def drive(self, plan, clears=(), force_retry='', end_status=0, timeout='30', stem='walk'):
        env = dict(os.environ, QUIVER_GUI_DRIVER='%s %s' % (sys.executable, self.fake), FAKE_DIR=self.state,
                   FAKE_PLAN=plan, FAKE_END_STATUS=str(end_status), QUIVER_RETRY_LOG=self.retry_log,
                   QUIVER_FORCE_RETRY=force_retry, WINEPREFIX=os.path.join(self.temp.name, 'prefix'),
                   QUIVER_DRIVER_SECONDS=timeout)
        # Through lib.sh's drive, as a scenario calls it: its checks and failures are counted there.
        script = ('source "$1"; drive_clears=("${@:4}"); drive C.UTF-8 "walk é" "$2" <<<"$3"; status=$?; '
                  'echo "checks $checks failures $failures"; exit $status')
        env['QUIVER_WORK_DIR'] = self.work_root
        done = subprocess.run(['bash', '-c', script, 'scenario-x', LIB, stem, 'start --exe "C:\\\\x.exe"'] + list(clears),
                              env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        out = done.stdout.decode('utf-8')
        counted = out.splitlines()[-1] if out else ''
        self.assertEqual(counted, 'checks 1 failures %d' % (0 if done.returncode == 0 else 1), out)
        return (done.returncode, out, len(read_lines(os.path.join(self.state, 'runs'))),
                read_lines(self.retry_log))

    def test_ends(self):
        cases = [
            # (plan, status, runs, retried, what is said last)
            ('pass', 0, 1, [], '  ok: walk é'),
            ('fail', 1, 1, [], '    FAIL expect-ink --rect 1,2,3,4'),
            ('die pass', 0, 2, ['scenario-x: walk é'], '  ok: walk é'),
            ('die fail', 1, 2, ['scenario-x: walk é'], '    FAIL expect-ink --rect 1,2,3,4'),
            ('die die', 1, 2, ['scenario-x: walk é'], 'no log twice'),
        ]
        for plan, status, runs, retried, last in cases:
            with self.subTest(plan=plan):
                self.fresh()
                code, out, made, logged = self.drive(plan)
                self.assertEqual((code, made, logged), (status, runs, retried), out)
                self.assertIn(last, out)
        # The failed step and the lines under it are shown, not the steps that passed.
        self.fresh()
        _, out, _, _ = self.drive('fail')
        self.assertIn('    FAIL expect-ink --rect 1,2,3,4\n      no ink in 1,2,3,4\n', out)
        self.assertNotIn('ok close', out)

    def test_a_run_wine_ended_is_shown_and_its_program_ended(self):
        code, out, _, _ = self.drive('die pass')
        self.assertEqual(code, 0)
        self.assertIn('gui_driver ended with exit code 1 and no log; what it printed last:\n    driver run 1: die', out)
        self.assertIn('the program it started (pid 4242) is ended', out)
        self.assertTrue(os.path.exists(os.path.join(self.state, 'ended')))

    def test_forced_retry(self):
        code, out, runs, retried = self.drive('pass', force_retry='walk')
        self.assertEqual((code, runs, retried), (0, 2, ['scenario-x: walk é']), out)

    def test_a_stem_that_starts_with_a_dash(self):
        # As lib.sh makes one of a name in another script: "Установка.exe" gives "---------.exe".
        code, out, runs, _ = self.drive('pass', stem='---------.exe-under-ru')
        self.assertEqual((code, runs), (0, 1), out)
        self.assertTrue(os.path.exists(os.path.join(self.work, '---------.exe-under-ru.steps')))

    def test_a_program_that_does_not_end_fails_at_once(self):
        code, out, runs, _ = self.drive('die pass', end_status=1)
        self.assertEqual((code, runs), (1, 1), out)
        self.assertIn('does not end, or its windows stay', out)

    def test_a_timeout_is_not_run_again(self):
        code, out, runs, retried = self.drive('hang pass', timeout='1')
        self.assertEqual((code, runs, retried), (1, 1, []), out)
        self.assertIn('gui_driver exit code 124', out)

    def test_folders_to_clear(self):
        # Where the installer put the first run's files (the scenario's own folder is emptied
        # when lib.sh is sourced, so the prefix's drive is the place to see the clearing).
        inside = os.path.join(self.temp.name, 'prefix', 'drive_c', 'Installed')
        os.makedirs(inside)
        open(os.path.join(inside, 'Red.ico'), 'w').close()
        code, out, _, _ = self.drive('die pass', clears=[inside])
        self.assertEqual(code, 0, out)
        self.assertFalse(os.path.exists(inside))
        # A folder outside the test's own is never removed, and the drive fails.
        self.fresh()
        outside = tempfile.mkdtemp()
        try:
            code, out, runs, _ = self.drive('die pass', clears=[outside])
            self.assertEqual((code, runs), (1, 1), out)
            self.assertTrue(os.path.isdir(outside))
            self.assertIn('lies outside the test\'s folders', out)
        finally:
            os.rmdir(outside)


if __name__ == '__main__':
    unittest.main()
