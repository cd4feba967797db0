// Starting headless Chromium for the tests and the benchmark, each with a fresh profile folder and
// the browser's languages in order (German unless `languages` says otherwise, whatever the machine's
// locale: --accept-lang is what sets navigator.languages; --lang does not in headless Chromium).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export async function launch(options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kugelwirr-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--headless=new', '--no-sandbox', '--disable-gpu', '--force-color-profile=srgb',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--autoplay-policy=no-user-gesture-required', `--accept-lang=${options.languages || 'de-DE,de'}`,
      `--user-data-dir=${options.profile || profile}`],
    defaultViewport: { width: 800, height: 600, deviceScaleFactor: options.ratio || 1 },
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    if (!options.profile) fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}
