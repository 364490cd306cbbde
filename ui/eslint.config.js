// Lint for the UI: TypeScript's recommended rules and React's hook rules as errors.
import js from '@eslint/js';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';
import tseslint from 'typescript-eslint';

export default tseslint.config(
  { ignores: ['dist/', 'node_modules/'] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ['src/**/*.{ts,tsx}'],
    languageOptions: { globals: globals.browser },
    plugins: { 'react-hooks': reactHooks },
    rules: {
      'react-hooks/rules-of-hooks': 'error',
      'react-hooks/exhaustive-deps': 'error',
      // A leading underscore marks a parameter kept for its type; a rest sibling drops a field.
      '@typescript-eslint/no-unused-vars': [
        'error',
        { argsIgnorePattern: '^_', varsIgnorePattern: '^_', ignoreRestSiblings: true },
      ],
    },
  },
  {
    // Every call to the host goes through a typed proxy of data/, where the contract test sees it.
    files: ['src/**/*.{ts,tsx}'],
    ignores: ['src/data/**', 'src/testing/**', '**/*.test.{ts,tsx}'],
    rules: {
      'no-restricted-imports': [
        'error',
        {
          patterns: [
            {
              group: ['**/data/bridge'],
              importNames: ['invoke'],
              message: 'Call the host through a proxy in src/data/.',
            },
          ],
        },
      ],
    },
  },
  {
    // An error code is named from the one list (data/feilkoder.ts), which the contract test holds
    // to the codes the core and the host return; a window event from shell/vinduhendelser.ts.
    files: ['src/**/*.{ts,tsx}'],
    ignores: ['src/data/feilkoder.ts'],
    rules: {
      'no-restricted-syntax': [
        'error',
        ...[
          "Property[key.name='kode'] > Literal.value[raw=/^['\"]/]",
          "BinaryExpression[left.property.name='kode'] > Literal.right",
          "BinaryExpression[left.name='kode'] > Literal.right",
        ].map((selector) => ({ selector, message: 'Name the error code from FEILKODE in src/data/feilkoder.ts.' })),
        {
          selector: "NewExpression[callee.name='CustomEvent'] > Literal",
          message: 'Send a window event with sendVinduhendelse from src/shell/vinduhendelser.ts.',
        },
      ],
    },
  },
  {
    // End-to-end tests run in Node and hand functions to the page, which run in the browser.
    files: ['tests/**/*.mjs', '*.ts'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
);
