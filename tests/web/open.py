#!/usr/bin/python3
"""Ctrl+O in headless Chromium: a file of a few GB chosen leaves the tab's memory as it was (the
program takes the chosen name and reads nothing of the file), and a chooser dismissed in a browser
that fires no cancel settles when the page has its focus back: the next key works.

Usage: open.py SITE_DIR WORK_DIR
"""
import os
import shutil
import sys
import time

from selenium.webdriver.common.by import By

from chromium import browser, fail, log, serve, wait

SITE, WORK = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
LARGE = 3 << 30  # sparse: it takes no room on the disk, but 3 GiB to read
FLAT = 64 << 20  # what the tab may grow by meanwhile, far below the file


def descendants(pid):
    children = {}
    for entry in filter(str.isdigit, os.listdir('/proc')):
        try:
            with open(f'/proc/{entry}/stat') as f:
                parent = int(f.read().rsplit(')', 1)[1].split()[1])
        except (OSError, ValueError, IndexError):
            continue
        children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def tab_memory(d):
    """The resident bytes of this browser's renderer processes, which hold the page."""
    total = 0
    for pid in descendants(d.service.process.pid):
        try:
            with open(f'/proc/{pid}/cmdline', 'rb') as f:
                if b'--type=renderer' not in f.read():
                    continue
            with open(f'/proc/{pid}/status') as f:
                total += next(int(line.split()[1]) << 10 for line in f if line.startswith('VmRSS:'))
        except (OSError, StopIteration):
            continue
    return total


def press(d, modifiers, key, code, vk):
    event = {'modifiers': modifiers, 'key': key, 'code': code, 'windowsVirtualKeyCode': vk}
    d.execute_cdp_cmd('Input.dispatchKeyEvent', dict(event, type='rawKeyDown'))
    d.execute_cdp_cmd('Input.dispatchKeyEvent', dict(event, type='keyUp'))


def caption(d):
    return d.execute_script('const c = document.querySelector(".frame .caption-text"); return c && c.textContent')


def choose(d):
    press(d, 2, 'o', 'KeyO', 0x4F)  # Ctrl+O
    return wait('the file chooser', lambda: d.find_elements(By.CSS_SELECTOR, 'input.file-chooser'))[0]


def chooser_gone(d):
    return not d.find_elements(By.CSS_SELECTOR, 'input.file-chooser')


def main():
    if os.path.isdir(WORK):
        shutil.rmtree(WORK)
    os.makedirs(WORK)
    server = serve(SITE)
    d = browser(WORK)
    # The chooser stays in the page for the test to give it a file or to leave it, as no one can.
    d.execute_cdp_cmd('Page.enable', {})
    d.execute_cdp_cmd('Page.setInterceptFileChooserDialog', {'enabled': True})
    large = os.path.join(WORK, 'large.tvk')
    try:
        d.get(f'http://127.0.0.1:{server.server_address[1]}/')
        wait('the frame', lambda: d.execute_script('return !!document.querySelector(".frame.shown")'))

        with open(large, 'wb') as f:
            f.truncate(LARGE)
        before = tab_memory(d)
        choose(d).send_keys(large)
        wait('the chosen name in the caption', lambda: caption(d) == 'Tovik - large.tvk', seconds=30)
        wait('the chooser settled', lambda: chooser_gone(d))
        time.sleep(0.5)  # anything read would be on its way by now
        grown = tab_memory(d) - before
        if grown > FLAT:
            fail(f'choosing a file of {LARGE >> 20} MiB grew the tab by {grown >> 20} MiB')
        log(f'a {LARGE >> 20} MiB file chosen: the caption reads "Tovik - large.tvk", '
            f'the tab grew by {grown / (1 << 20):.1f} MiB ({before >> 20} MiB before)')

        # Dismissed: the page loses its focus (to another tab here, as to the chooser's window) and
        # has it back, and no change comes.
        choose(d)
        page = d.current_window_handle
        d.switch_to.new_window('tab')
        d.close()
        d.switch_to.window(page)
        wait('the dismissed chooser settled', lambda: chooser_gone(d), seconds=5)
        if caption(d) != 'Tovik - large.tvk':
            fail(f'after the dismissed chooser the caption reads "{caption(d)}"')
        press(d, 0, ' ', 'Space', 0x20)
        wait('the settings dialog after Space',
             lambda: d.execute_script('const c = document.querySelector(".dialog .caption-text");'
                                      'return c && c.textContent === "開始前設定"'))
        log('a dismissed chooser settled with no file: the caption stays, and Space opens the settings dialog')
    finally:
        d.quit()
        server.shutdown()
        if os.path.exists(large):
            os.remove(large)
    log('PASS')


if __name__ == '__main__':
    main()
