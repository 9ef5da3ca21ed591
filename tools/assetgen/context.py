"""Shared services of the asset generators: output folders, writes that
leave unchanged files alone, external tools, a worker pool."""

import concurrent.futures
import hashlib
import os
import pathlib
import subprocess
import tempfile


class Context:
    def __init__(self, art_dir, out_dir, jobs):
        self.art = pathlib.Path(art_dir)
        self.out = pathlib.Path(out_dir)
        self.out.mkdir(parents=True, exist_ok=True)
        self.jobs = max(1, jobs)
        self.written = 0
        self.unchanged = 0
        self._pool = concurrent.futures.ThreadPoolExecutor(max_workers=self.jobs)
        self._pending = []

    def path(self, relative):
        """Absolute output path of an asset (parent folders created)."""
        target = self.out / relative
        target.parent.mkdir(parents=True, exist_ok=True)
        return target

    def write(self, relative, data):
        """Writes bytes (or text) unless the file already holds exactly them."""
        if isinstance(data, str):
            data = data.encode("utf-8")
        target = self.path(relative)
        if target.exists() and target.read_bytes() == data:
            self.unchanged += 1
            return target
        tmp = target.with_name(target.name + ".tmp")
        tmp.write_bytes(data)
        os.replace(tmp, target)
        self.written += 1
        return target

    def run(self, args, **kwargs):
        """Runs an external tool and returns its stdout bytes; raises on failure."""
        result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kwargs)
        if result.returncode != 0:
            raise RuntimeError(f"{args[0]} failed: {result.stderr.decode(errors='replace')}")
        return result.stdout

    def cached(self, key_parts, produce):
        """Returns produce()'s bytes, memoised on disk under a hash of key_parts,
        so that slow tools (rasteriser, encoder) run only when their input changes."""
        cache = self._cache_file(key_parts)
        if cache.exists():
            return cache.read_bytes()
        data = produce()
        cache.parent.mkdir(parents=True, exist_ok=True)
        with tempfile.NamedTemporaryFile(dir=cache.parent, delete=False) as handle:
            handle.write(data)
        os.replace(handle.name, cache)
        return data

    def is_cached(self, key_parts):
        """True when cached() would return stored bytes without producing."""
        return self._cache_file(key_parts).exists()

    def _cache_file(self, key_parts):
        digest = hashlib.sha256(repr(key_parts).encode()).hexdigest()
        return self.out / ".cache" / digest[:2] / digest

    def submit(self, fn, *args):
        """Runs fn(*args) on the worker pool; finish() waits for all."""
        future = self._pool.submit(fn, *args)
        self._pending.append(future)
        return future

    def wait(self):
        """Waits for every submitted job, re-raising the first failure."""
        pending, self._pending = self._pending, []
        for future in pending:
            future.result()

    def finish(self):
        self.wait()
        self._pool.shutdown()
