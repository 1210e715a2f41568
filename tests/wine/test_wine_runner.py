#!/usr/bin/env python3
"""The Wine runner's plan and queue, without Wine: which parts a run holds, in what order and how
cut, and that every part's result is kept, said whole and counted, whatever its worker does."""
import os
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wine_runner  # noqa: E402
from wine_runner import Job, failed_parts, plan_jobs, run_queue, unknown_parts  # noqa: E402

SCENARIOS = ['scenario-allocations', 'scenario-hostile-entries', 'scenario-install-languages',
             'scenario-large-library', 'scenario-startup-error', 'scenario-wizard-pages']


def labels(jobs):
    return [job.label for job in jobs]


class PlanTest(unittest.TestCase):
    def test_plans(self):
        pages8 = ['scenario-wizard-pages (languages %d/8)' % i for i in range(8)]
        startup4 = ['scenario-startup-error (languages %d/4)' % i for i in range(4)]
        install4 = ['scenario-install-languages (languages %d/4)' % i for i in range(4)]
        cases = [
            # (requested, smoke, languages left, expected labels)
            ((), False, 25, pages8 + ['scenario-hostile-entries'] + startup4 + install4 +
             ['ctest', 'scenario-allocations', 'scenario-large-library']),
            # Never more shards than languages: a shard without one would check nothing.
            (('wizard-pages',), False, 3, ['scenario-wizard-pages (languages %d/3)' % i for i in range(3)]),
            (('scenario-wizard-pages', 'ctest'), False, 1, ['scenario-wizard-pages', 'ctest']),
            (('allocations',), False, 0, ['scenario-allocations']),
            # The smoke runs its two parts alone, and only those of them asked for.
            ((), True, 3, ['scenario-install-languages (languages %d/3)' % i for i in range(3)] + ['ctest']),
            (('allocations',), True, 3, []),
        ]
        for requested, smoke, left, expected in cases:
            with self.subTest(requested=requested, smoke=smoke, left=left):
                self.assertEqual(labels(plan_jobs(SCENARIOS, requested, smoke, left)), expected)

    def test_every_scenario_on_disk_is_planned_once(self):
        names = wine_runner.scenario_names()
        self.assertIn('scenario-wizard-pages', names)
        planned = {job.name for job in plan_jobs(names, (), False, 25)}
        self.assertEqual(planned, set(names) | {'ctest'})
        for name in wine_runner.SHARDS:
            self.assertIn(name, names, 'a shard count for a scenario that does not exist')

    def test_unknown_parts_are_named(self):
        self.assertEqual(unknown_parts(['ctest', 'allocations', 'scenario-large-library', 'wizard-page'], SCENARIOS),
                         ['wizard-page'])

    def test_shard_logs_have_names_of_their_own(self):
        jobs = plan_jobs(SCENARIOS, ('wizard-pages',), False, 25)
        self.assertEqual(len({job.log_name for job in jobs}), 8)


class QueueTest(unittest.TestCase):
    def run_jobs(self, jobs, workers=3, starts=lambda index: index, outcome=None):
        said = []
        stopped = []

        def run_job(session, job):
            time.sleep(0.01)
            return outcome(session, job) if outcome else (0, 'line 1 of %s\nline 2 of %s\n' % (job.name, job.name))

        results = run_queue(jobs, workers, starts, run_job, stopped.append, said.append)
        return results, said, stopped

    def test_every_job_runs_once_and_is_said_whole(self):
        jobs = [Job('part-%d' % i) for i in range(10)]
        results, said, stopped = self.run_jobs(jobs)
        self.assertEqual(sorted(r.job.name for r in results), sorted(j.name for j in jobs))
        self.assertEqual(failed_parts(jobs, results), [])
        self.assertEqual(sorted(stopped), [1, 2, 3])
        for text in said:
            name = text.split('\n')[0].split(': ')[1]
            self.assertEqual(text.split('\n')[1:3], ['line 1 of %s' % name, 'line 2 of %s' % name])
            self.assertRegex(text.split('\n')[-1], r'^wine-test: %s passed in \d+ s$' % name)

    def test_failures_are_kept(self):
        def outcome(session, job):
            if job.name == 'raises':
                raise OSError('no such file')
            return (1 if job.name == 'fails' else 0), ''

        jobs = [Job('fails'), Job('raises'), Job('passes'), Job('shard', '1/2')]
        results, said, _ = self.run_jobs(jobs, outcome=outcome)
        self.assertEqual(sorted(failed_parts(jobs, results)), ['fails', 'raises'])
        self.assertTrue(any('the runner failed on this part' in text and 'no such file' in text for text in said))
        self.assertTrue(any(text.endswith('wine-test: fails FAILED after 0 s') for text in said))

    def test_workers_that_cannot_start(self):
        jobs = [Job('part-%d' % i) for i in range(5)]
        # One worker starts: it takes every job.
        results, _, stopped = self.run_jobs(jobs, starts=lambda index: index if index == 2 else None)
        self.assertEqual(len(results), 5)
        self.assertEqual(stopped, [2])
        # None starts: every part is counted as never run, and the run fails.
        results, _, stopped = self.run_jobs(jobs, starts=lambda index: None)
        self.assertEqual(failed_parts(jobs, results), ['5 parts never ran'])
        self.assertEqual(stopped, [])

    def test_no_more_workers_than_jobs(self):
        started = []
        lock = threading.Lock()

        def starts(index):
            with lock:
                started.append(index)
            return index

        self.run_jobs([Job('only')], workers=3, starts=starts)
        self.assertEqual(started, [1])


if __name__ == '__main__':
    unittest.main()
