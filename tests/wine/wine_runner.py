#!/usr/bin/env python3
"""Runs the Win32 test programs (ctest in the cross build) and every tests/wine/scenario-*.sh under
Wine, each worker on a private Xvfb display with a Wine prefix of its own kept in build/.
Needs `make build` first. Exit code 0 when everything passed.

    wine_runner.py [ctest | scenario-NAME | NAME ...]   only the named parts

Which program is verified depends on the host (scripts/wine-env.sh tells what it can run):
- where 32-bit Wine runs, the whole suite runs the 32-bit program (build/win32, the one that ships)
  in win32 prefixes, and then the 64-bit build gets an install smoke (its templates and manifest,
  and whole installations in three languages) so that path keeps working;
- where only 64-bit Wine runs (kernels without 32-bit execution), the whole suite runs the 64-bit
  build (build/win64) in win64 prefixes: the same sources, compiled for x86-64;
- QUIVER_WINE_ARCH=win32 or win64 forces one whole suite, and fails where it cannot run.
No Wine at all is a failure, never a skip. The first and last lines say what was verified.

Environment: QUIVER_WINE_WORKERS (3: two cores keep three prefixes busy, since much of a scenario
waits for Wine and the display), QUIVER_LANGUAGES ("en ru zh" narrows the language tables), and
QUIVER_FORCE_RETRY (see lib.sh) pass through to the scenarios.

The plan (which parts, cut into how many shards, in what order) and the queue are plain functions
with tests of their own (test_wine_runner.py); what touches Wine, Xvfb and the file system is in
the session functions below them.
"""
import concurrent.futures
import fcntl
import os
import queue
import signal
import subprocess
import sys
import threading
import time
from dataclasses import dataclass, field

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LOCALE_SOURCES = '/usr/share/i18n/locales'
WINE_DIR = os.path.join(ROOT, 'tests', 'wine')
WINE_ENV = os.path.join(ROOT, 'scripts', 'wine-env.sh')
LANGUAGES_SH = os.path.join(WINE_DIR, 'languages.sh')

# The scenarios that walk the language table, and into how many shards of its languages each is
# cut so that the workers share them; the others run whole.
SHARDS = {
    'scenario-wizard-pages': 8, 'scenario-startup-error': 4, 'scenario-install-languages': 4,
    'scenario-wizard-languages': 2, 'scenario-language-selection': 2,
}
# The longest parts go first, so that no long one starts last.
LONGEST_FIRST = ('scenario-wizard-pages', 'scenario-hostile-entries', 'scenario-startup-error',
                 'scenario-install-languages')
# The smoke of the second architecture: its templates and manifest, and whole installations in
# three languages of three code pages.
SMOKE_PARTS = ('ctest', 'scenario-install-languages')
SMOKE_LANGUAGES = 'en ru zh'
DEFAULT_WORKERS = 3
# Displays the workers may take; one that is in use is passed over.
DISPLAYS = range(90, 190)
PREFIX_LOCK_SECONDS = 600
# No part takes near this long; one that does is stuck, and is ended as failed.
PART_TIMEOUT_SECONDS = 1800
NEEDED_PROGRAMS = ('quiver-stub.exe', 'gui_driver.exe')


@dataclass(frozen=True)
class Job:
    name: str          # ctest or a scenario's file name without .sh
    shard: str = ''    # I/N: the scenario's languages whose place is I modulo N; '' for all

    @property
    def label(self):
        return self.name + (' (languages %s)' % self.shard if self.shard else '')

    @property
    def log_name(self):
        return 'job-%s%s.log' % (self.name, '-' + self.shard.split('/')[0] if self.shard else '')


@dataclass
class Result:
    job: Job
    status: int
    seconds: int
    output: str = ''


def named_in(name, wanted):
    return any(name == w or name == 'scenario-' + w for w in wanted)


def plan_jobs(scenarios, requested=(), smoke=False, languages_left=1):
    """The parts of one pass, longest first: ctest and each scenario (file names without .sh), the
    ones in SHARDS cut into shards, never more than there are languages left (a shard without one
    would check nothing). `requested` names parts (NAME or scenario-NAME); empty means all. The
    smoke runs SMOKE_PARTS alone."""
    def selected(name):
        if smoke and not named_in(name, SMOKE_PARTS):
            return False
        return not requested or named_in(name, requested)

    order = [n for n in LONGEST_FIRST if n in scenarios] + ['ctest'] + \
        [n for n in sorted(scenarios) if n not in LONGEST_FIRST]
    jobs = []
    for name in order:
        if not selected(name):
            continue
        count = min(SHARDS.get(name, 1), max(languages_left, 1))
        if count == 1:
            jobs.append(Job(name))
        else:
            jobs.extend(Job(name, '%d/%d' % (i, count)) for i in range(count))
    return jobs


def unknown_parts(requested, scenarios):
    """The names asked for that are no part: a typo would otherwise run nothing and pass."""
    return [w for w in requested if not named_in('ctest', [w]) and not any(named_in(s, [w]) for s in scenarios)]


def run_queue(jobs, workers, start_worker, run_job, stop_worker, say, interrupt=lambda: None):
    """Runs `jobs` on up to `workers` workers side by side, each taking the next job as it is free.
    start_worker(index) gives a session or None (the worker then takes no job, and says why
    itself); run_job(session, job) gives (status, output); stop_worker(session) ends it. Each job's
    output is said whole once it ends. A job that raises counts as failed; a job no worker took is
    missing from the results. On Ctrl-C no job starts any more, interrupt() ends those under way,
    every worker stops, and KeyboardInterrupt goes on up."""
    pending = queue.Queue()
    stopping = threading.Event()
    for job in jobs:
        pending.put(job)
    results, lock = [], threading.Lock()

    def work(index):
        session = start_worker(index)
        if session is None:
            return
        try:
            while not stopping.is_set():
                try:
                    job = pending.get_nowait()
                except queue.Empty:
                    return
                started = time.monotonic()
                try:
                    status, output = run_job(session, job)
                except Exception as error:  # a fault of the runner must not lose the other parts
                    status, output = 1, 'wine-test: the runner failed on this part: %r\n' % (error,)
                seconds = int(time.monotonic() - started)
                verdict = 'passed in %d s' % seconds if status == 0 else 'FAILED after %d s' % seconds
                with lock:
                    say('wine-test: %s\n%swine-test: %s %s' % (
                        job.label, output if not output or output.endswith('\n') else output + '\n', job.label, verdict))
                    results.append(Result(job, status, seconds))
        finally:
            stop_worker(session)

    threads = [threading.Thread(target=work, args=(i,), daemon=True) for i in range(1, min(workers, len(jobs)) + 1)]
    for thread in threads:
        thread.start()
    try:
        for thread in threads:
            thread.join()
    except KeyboardInterrupt:
        stopping.set()
        interrupt()
        for thread in threads:
            thread.join()
        raise
    return results


def failed_parts(jobs, results):
    """The labels of the parts that failed, then how many never ran (none when all is well)."""
    failed = [r.job.label for r in results if r.status != 0]
    missing = len(jobs) - len(results)
    if missing:
        failed.append('%d parts never ran' % missing)
    return failed


def pick_display(displays, in_use):
    """The display numbers to try, in order: those no lock file or socket says are taken."""
    return [d for d in displays if not in_use(d)]


# What follows touches the machine: Wine, Xvfb, locales, processes.

def bash(script, *args, env=None):
    """The output of a line of bash run with scripts/wine-env.sh and tests/wine/languages.sh
    sourced, which stay the one home of the Wine environment and of the language table."""
    done = subprocess.run(['bash', '-c', 'source "$1"; source "$2"; shift 2; ' + script, 'wine_runner', WINE_ENV,
                           LANGUAGES_SH] +
                          list(args), env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    return done.returncode, done.stdout, done.stderr


def wine_environment(arch, tools_dir):
    """This process's environment with `use_wine ARCH` applied (WINEARCH, and for win64 the 64-bit
    loader first on PATH)."""
    status, out, err = bash('use_wine "$1" "$2" && env -0', arch, tools_dir)
    if status != 0:
        raise RuntimeError('use_wine %s failed: %s' % (arch, err.strip()))
    return dict(item.split('=', 1) for item in out.split('\0') if '=' in item)


def display_in_use(number):
    return os.path.exists('/tmp/.X%d-lock' % number) or os.path.exists('/tmp/.X11-unix/X%d' % number)


def start_xvfb(log_path, size='1024x768'):
    """An Xvfb of our own on the first free display: (process, ':N'), or (None, None). The server
    that answers must be ours: when two start at once on a number, the one that loses gives up while
    the other answers, and a display borrowed so would vanish under us when its owner stops it. Its
    lock file names the owner."""
    for number in pick_display(DISPLAYS, display_in_use):
        with open(log_path, 'w') as log:
            process = subprocess.Popen(['Xvfb', ':%d' % number, '-screen', '0', size + 'x24', '-nolisten', 'tcp'],
                                       stdout=log, stderr=log, stdin=subprocess.DEVNULL, start_new_session=True)
        for _ in range(100):
            if process.poll() is not None:
                break
            if subprocess.run(['xdpyinfo', '-display', ':%d' % number], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0:
                try:
                    with open('/tmp/.X%d-lock' % number) as lock:
                        owner = lock.read().strip()
                except OSError:
                    owner = ''
                if owner == str(process.pid):
                    return process, ':%d' % number
                break
            time.sleep(0.1)
        stop_process(process)
    return None, None


def stop_process(process):
    if process is not None and process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


@dataclass
class Pass:
    """One architecture's run of the suite, and the folders it works in."""
    arch: str
    smoke: bool
    env: dict
    build: str
    log_dir: str
    win32_dir: str
    retry_log: str
    running: set = field(default_factory=set)   # the processes of parts under way, for Ctrl-C
    running_lock: threading.Lock = field(default_factory=threading.Lock)


@dataclass
class Session:
    worker: int
    env: dict
    xvfb: subprocess.Popen
    lock_file: object


def run_logged(cmd, env, log_path, timeout, the_pass=None):
    """Runs cmd with its output in log_path; its exit code (124 when it ran past `timeout`)."""
    with open(log_path, 'w') as log:
        process = subprocess.Popen(cmd, env=env, stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                   start_new_session=True)
        if the_pass is not None:
            with the_pass.running_lock:
                the_pass.running.add(process)
        try:
            return process.wait(timeout)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            log.write('\nwine-test: ended after %d s\n' % timeout)
            return 124
        finally:
            if the_pass is not None:
                with the_pass.running_lock:
                    the_pass.running.discard(process)


def start_session(the_pass, worker):
    """A worker's Xvfb display, Wine prefix and documents folder ($HOME, which Wine links the
    prefix's documents folder to, away from the real one), the server kept alive across its parts
    so that each program starts warm. None, after saying why, when it cannot start."""
    env = dict(the_pass.env)
    prefix = os.path.join(the_pass.build, 'wine-prefix-%s-%d' % (the_pass.arch, worker))
    env['WINEPREFIX'] = prefix
    env['HOME'] = os.path.join(the_pass.build, 'wine-home-%s-%d' % (the_pass.arch, worker))
    os.makedirs(env['HOME'], exist_ok=True)
    # One run per prefix at a time: a second run would share (and at the end kill) our wineserver.
    lock_file = open(prefix + '.lock', 'w')
    deadline = time.monotonic() + PREFIX_LOCK_SECONDS
    while True:
        try:
            fcntl.flock(lock_file, fcntl.LOCK_EX | fcntl.LOCK_NB)
            break
        except BlockingIOError:
            if time.monotonic() > deadline:
                print('wine-test: another run holds %s.lock' % prefix, flush=True)
                lock_file.close()
                return None
            time.sleep(1)
    xvfb, display = start_xvfb(os.path.join(the_pass.log_dir, 'xvfb-%d.log' % worker))
    if xvfb is None:
        print('wine-test: worker %d could not start Xvfb' % worker, flush=True)
        lock_file.close()
        return None
    env['DISPLAY'] = display
    session = Session(worker, env, xvfb, lock_file)
    # A server left over from an interrupted run would still talk to its dead display.
    subprocess.run(['timeout', '30', 'wineserver', '-k'], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    boot_log = os.path.join(the_pass.log_dir, 'wineboot-%d.log' % worker)
    if bash('prepare_wine_prefix "$1"', boot_log, env=env)[0] != 0:
        print('wine-test: could not create the Wine prefix %s (see %s)' % (prefix, boot_log), flush=True)
        stop_session(session)
        return None
    subprocess.run(['wineserver', '-p'], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # Every part runs in a UTF-8 locale unless it chooses another: Wine names Unix files in the
    # locale's character set, and the tests' names are not all ASCII.
    env['LC_ALL'] = 'en_US.UTF-8'
    # A first program fills a new prefix's caches (fonts above all), which would otherwise slow the
    # first window of a part.
    subprocess.run(['timeout', '120', 'wine', os.path.join(the_pass.win32_dir, 'localized_strings_test.exe')],
                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    return session


def stop_session(session):
    """Ends every Wine process of the worker's prefix and the Xvfb it started, each by its own
    prefix or pid."""
    subprocess.run(['timeout', '30', 'wineserver', '-k'], env=session.env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    stop_process(session.xvfb)
    session.lock_file.close()


def end_parts(the_pass):
    """Ends the parts under way, each with its process group."""
    with the_pass.running_lock:
        for process in the_pass.running:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass


def run_part(the_pass, session, job):
    log_path = os.path.join(the_pass.log_dir, job.log_name)
    env = dict(session.env)
    if job.name == 'ctest':
        cmd = ['ctest', '--test-dir', the_pass.win32_dir, '--output-on-failure', '--timeout', '120']
        if the_pass.smoke:
            cmd += ['-R', 'dialog_templates']
    else:
        cmd = ['bash', os.path.join(WINE_DIR, job.name + '.sh')]
        env.pop('QUIVER_LANGUAGE_SHARD', None)
        if job.shard:
            env['QUIVER_LANGUAGE_SHARD'] = job.shard
    status = run_logged(cmd, env, log_path, PART_TIMEOUT_SECONDS, the_pass)
    with open(log_path, errors='replace') as log:
        return status, log.read()


def compile_locale(locpath, name, log_path):
    """One locale into LOCPATH, under its own name (sr_RS.UTF-8@latin, the name glibc looks for)
    from its source (sr_RS@latin); True when it is there."""
    folder = os.path.join(locpath, name)
    if os.path.isfile(os.path.join(folder, 'LC_CTYPE')):
        return True
    subprocess.run(['rm', '-rf', folder + '.tmp'])
    # A name whose modifier glibc has no source for (sr_RS.UTF-8@cyrillic, bs_BA.UTF-8@latin)
    # is made from the plain locale: only Wine reads the modifier, for the script it names.
    source = name.replace('.UTF-8', '')
    if not os.path.exists(os.path.join(LOCALE_SOURCES, source)):
        source = source.split('@')[0]
    with open(log_path, 'a') as log:
        subprocess.run(['localedef', '-c', '-i', source, '-f', 'UTF-8', folder + '.tmp'],
                       stdout=log, stderr=log)
    if not os.path.isfile(os.path.join(folder + '.tmp', 'LC_CTYPE')):
        return False
    os.replace(folder + '.tmp', folder)
    return True


def compile_locales(the_pass):
    """Every locale a scenario uses, compiled once into LOCPATH (with LOCPATH set glibc only looks
    there), two at a time; an error message, or '' when all are there."""
    status, out, err = bash('locale_rows')
    if status != 0:
        return 'cannot read the locales of languages.sh: %s' % err.strip()
    names = sorted({row.split('|')[0] for row in out.split()})
    log_path = os.path.join(the_pass.log_dir, 'localedef.log')
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        made = list(pool.map(lambda name: compile_locale(the_pass.env['LOCPATH'], name, log_path), names))
    failed = [name for name, ok in zip(names, made) if not ok]
    return 'localedef failed for %s (see %s)' % (' '.join(failed), log_path) if failed else ''


def scenario_names():
    return sorted(n[:-3] for n in os.listdir(WINE_DIR) if n.startswith('scenario-') and n.endswith('.sh'))


def make_pass(arch, smoke, retry_log):
    build = os.path.join(ROOT, 'build')
    env = wine_environment(arch, os.path.join(build, 'wine-tools', arch))
    for name in ('LANG', 'LANGUAGE', 'LC_ALL', 'QUIVER_LANGUAGE_SHARD'):
        env.pop(name, None)
    win32_dir = env.get('QUIVER_WIN32_DIR') or os.path.join(build, arch)
    work_dir = env.get('QUIVER_WORK_DIR') or os.path.join(build, 'wine-work', arch)
    env.update({
        'QUIVER_WIN32_DIR': win32_dir,
        'QUIVER_NATIVE_DIR': env.get('QUIVER_NATIVE_DIR') or os.path.join(build, 'native'),
        'QUIVER_WORK_DIR': work_dir,
        'QUIVER_SCREENSHOT_DIR': env.get('QUIVER_SCREENSHOT_DIR') or os.path.join(build, 'screenshots', arch),
        'QUIVER_RETRY_LOG': retry_log,
        'WINEDLLOVERRIDES': 'mscoree,mshtml=',
        'WINEDEBUG': '-all',
        'LOCPATH': os.path.join(build, 'locales'),
    })
    if smoke:
        env['QUIVER_LANGUAGES'] = SMOKE_LANGUAGES
    log_dir = os.path.join(work_dir, 'logs')
    os.makedirs(log_dir, exist_ok=True)
    os.makedirs(env['LOCPATH'], exist_ok=True)
    return Pass(arch, smoke, env, build, log_dir, win32_dir, retry_log)


def run_pass(the_pass, requested):
    """One architecture's pass; True when every part passed."""
    started = time.monotonic()
    for program in NEEDED_PROGRAMS:
        if not os.path.isfile(os.path.join(the_pass.win32_dir, program)):
            print("wine-test: %s/%s is missing; run 'make build' first" % (the_pass.win32_dir, program))
            return False
    if not os.access(os.path.join(the_pass.env['QUIVER_NATIVE_DIR'], 'quiver'), os.X_OK):
        print("wine-test: %s/quiver is missing; run 'make build' first" % the_pass.env['QUIVER_NATIVE_DIR'])
        return False
    status, left, err = bash('narrowed_language_count', env=the_pass.env)
    if status != 0:
        print('wine-test: cannot read languages.sh: %s' % err.strip())
        return False
    jobs = plan_jobs(scenario_names(), requested, the_pass.smoke, int(left))
    workers = int(os.environ.get('QUIVER_WINE_WORKERS', DEFAULT_WORKERS))
    print('wine-test: %d parts in %d Wine prefixes side by side' % (len(jobs), min(workers, len(jobs))), flush=True)
    # The locales are compiled while the workers make their prefixes; a part starts once they are.
    locales = {}
    locales_ready = threading.Event()

    def make_locales():
        locales['error'] = compile_locales(the_pass)
        locales_ready.set()

    def run_job(session, job):
        locales_ready.wait()
        if locales['error']:
            return 1, 'wine-test: %s\n' % locales['error']
        return run_part(the_pass, session, job)

    maker = threading.Thread(target=make_locales, daemon=True)
    maker.start()
    results = run_queue(jobs, workers, lambda worker: start_session(the_pass, worker), run_job, stop_session,
                        lambda text: print(text, flush=True), lambda: end_parts(the_pass))
    maker.join()
    failed = failed_parts(jobs, results)
    if locales['error']:
        failed.insert(0, 'the locales')
    print('wine-test: %s pass finished in %d s' % (the_pass.arch, time.monotonic() - started))
    if failed:
        print('wine-test: %s pass FAILED: %s' % (the_pass.arch, ' '.join(failed)))
        return False
    print('wine-test: %s pass: all passed' % the_pass.arch)
    return True


def program_name(arch):
    return bash('wine_arch_program "$1"', arch)[1].strip()


def main(argv):
    requested = argv[1:]
    unknown = unknown_parts(requested, scenario_names())
    if unknown:
        print('wine-test: no such part: %s (parts: ctest, %s)' % (' '.join(unknown), ', '.join(scenario_names())))
        return 2
    started = time.monotonic()
    status, arch, err = bash('choose_wine_arch "$1"', os.environ.get('QUIVER_WINE_ARCH', ''))
    arch = arch.strip()
    if status != 0:
        print('wine-test: FAILED: the Windows program cannot be verified: %s' % err.strip())
        return 1
    smoke = 'win64' if not os.environ.get('QUIVER_WINE_ARCH') and arch == 'win32' else ''
    scope = 'only ' + ' '.join(requested) if requested else 'whole suite'
    print('wine-test: verifying %s (build/%s/quiver-stub.exe), %s%s' % (
        program_name(arch), arch, scope, ', then the install smoke of ' + program_name(smoke) if smoke else ''),
        flush=True)
    # Every gui_driver run that ended without its log and was run once more (lib.sh's drive).
    retry_log = os.path.join(ROOT, 'build', 'wine-retries.log')
    open(retry_log, 'w').close()
    passes = [make_pass(arch, False, retry_log)]
    ok = True
    try:
        ok = run_pass(passes[0], requested)
        if smoke:
            if bash('wine_arch_runs "$1"', smoke)[0] != 0:
                print('wine-test: the install smoke of %s cannot run: %s' % (
                    program_name(smoke), bash('wine_failure "$1"', smoke)[1].strip()))
                ok = False
            else:
                passes.append(make_pass(smoke, True, retry_log))
                ok = run_pass(passes[-1], requested) and ok
    except KeyboardInterrupt:
        print('wine-test: interrupted; every part, Wine process and display it started is ended')
        return 130
    with open(retry_log) as log:
        retried = [line.rstrip('\n') for line in log]
    for line in retried:
        print('wine-test: retried: ' + line)
    print('wine-test: %s in %d s: verified %s, %s%s; retried: %d' % (
        'all passed' if ok else 'FAILED', time.monotonic() - started, program_name(arch), scope,
        ', and %s, install smoke' % program_name(smoke) if smoke else '', len(retried)))
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main(sys.argv))
