import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { readFileSync } from 'node:fs';

const appKonfig = JSON.parse(readFileSync(new URL('../host/config/app.json', import.meta.url), 'utf8'));

// The window's engine is Qt 6.4 WebEngine (Chromium 102): build for it.
export default defineConfig({
  plugins: [react()],
  define: { __BRAKVO_VERSJON__: JSON.stringify(appKonfig.version) },
  base: './',
  build: { target: 'chrome102', outDir: 'dist', emptyOutDir: true, assetsInlineLimit: 0 },
  test: {
    environment: 'jsdom',
    include: ['src/**/*.test.ts', 'src/**/*.test.tsx'],
    setupFiles: ['src/testing/oppsett.ts'],
    // A guard against a hung test, not a speed limit.
    testTimeout: 300_000,
    hookTimeout: 300_000,
  },
});
