"""What the Chromium tests share: the site served on a free loopback port, headless Chromium
through chromium-driver with its profile and home inside the test's folder, the log, and how a
picture of the view is compared with what the page's own drawing makes."""
import functools
import http.server
import os
import sys
import threading
import time

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service

# In the page, put before a script that uses it: the share of ink that two pictures of one
# rectangle have in common (pixels far from the white background: dark ones, or red ones for the
# verdict's mark).
INK_OVERLAP_JS = r'''
const inkOverlap = (shown, expected, red) => {
  const ink = (d, i) => red ? d[i] > 160 && d[i + 1] < 90 && d[i + 2] < 90 : d[i] + d[i + 1] + d[i + 2] < 300;
  let both = 0, either = 0;
  for (let i = 0; i < shown.length; i += 4) {
    const a = ink(shown, i), b = ink(expected, i);
    if (a && b) both++;
    if (a || b) either++;
  }
  return either ? both / either : 0;
};
'''


def log(text):
    print(f'[{time.strftime("%H:%M:%S")}] {text}', flush=True)


def fail(text):
    log('FAIL: ' + text)
    sys.exit(1)


def wait(what, check, seconds=15, before_failing=None):
    """check's first true value, polled; a failure after seconds (before_failing called first)."""
    end = time.time() + seconds
    while time.time() < end:
        value = check()
        if value:
            return value
        time.sleep(0.05)
    if before_failing:
        before_failing()
    fail(f'waited {seconds} s for {what}')


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(directory, port=0):
    """port 0: a free one; a given one serves again where a stopped server did."""
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), functools.partial(Quiet, directory=directory))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_chrome(options):
    """chromium-driver with these options. The driver takes a free port that it is told of, and
    drivers started side by side by parallel tests can be told the same one: the one that loses
    ends at once, and is started again."""
    for attempt in range(4):
        try:
            return webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
        except WebDriverException as e:
            if attempt == 3 or 'unexpectedly exited' not in str(e):
                raise
            time.sleep(0.2 * (attempt + 1))


def browser(work, logs=False, await_load=True):
    """logs: the page's console kept for get_log('browser'); await_load=False: navigating and the
    scripts run in the page do not wait for the page to have loaded."""
    options = webdriver.ChromeOptions()
    if logs:
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    if not await_load:
        options.page_load_strategy = 'none'
    os.environ['HOME'] = os.path.join(work, 'home')  # nothing the browser writes leaves work
    os.makedirs(os.environ['HOME'], exist_ok=True)
    options.binary_location = '/usr/bin/chromium'
    for arg in ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', f'--user-data-dir={os.path.join(work, "profile")}',
                '--window-size=800,600', '--force-device-scale-factor=1']:
        options.add_argument(arg)
    if os.geteuid() == 0:
        options.add_argument('--no-sandbox')
    return start_chrome(options)
