"""The screen-reader story (a11y-story.txt) as one system's client reads it: its steps in order,
the lines of the other systems left out."""
import os
import re

SYSTEMS = ('qt', 'msaa', 'web')
PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'a11y-story.txt')
FIELD = re.compile(r'"((?:[^"\\]|\\.)*)"|(\S+)')
ESCAPES = {'n': '\n', '"': '"', '\\': '\\'}
# Words that declare how the game is told rather than do something, wherever they stand.
DECLARATIONS = ('choice', 'said-question', 'verdict', 'blank')
FRAMES = ('group', 'radiogroup')


class StoryError(Exception):
    pass


class Step:
    def __init__(self, word, fields, system, line):
        self.word, self.fields, self.system, self.line = word, fields, system, line
        self.lines = []  # the item or control lines that follow a screen or a dialog

    def __repr__(self):
        return f'line {self.line}: {self.word} {self.fields}'


class Control:
    """A control line: its role, name and the options after them."""
    def __init__(self, step):
        self.role, self.name = step.fields[0], step.fields[1]
        options = dict(f.split('=', 1) if '=' in f else (f, True) for f in step.fields[2:])
        self.value, self.description = options.pop('value', None), options.pop('description', '')
        self.checked, self.default = options.pop('checked', False), options.pop('default', False)
        if options:
            raise StoryError(f'line {step.line}: unknown options {list(options)}')


def fields_of(text):
    return [re.sub(r'\\(.)', lambda e: ESCAPES[e.group(1)], m.group(1)) if m.group(1) is not None else m.group(2)
            for m in FIELD.finditer(text)]


class Story:
    def __init__(self, system, path=PATH):
        self.system, self.steps, self.own = system, [], set()
        with open(path, encoding='utf-8') as f:
            for number, text in enumerate(f, 1):
                fields = fields_of(text) if text.strip() and not text.lstrip().startswith('#') else []
                if not fields:
                    continue
                owner = fields.pop(0) if fields[0] in SYSTEMS else None
                if owner not in (None, system):
                    continue
                step = Step(fields[0], fields[1:], owner, number)
                if step.word in ('item', 'control'):
                    if not self.steps or self.steps[-1].word not in ('screen', 'dialog'):
                        raise StoryError(f'{step}: not after a screen or a dialog')
                    self.steps[-1].lines.append(step)
                else:
                    self.steps.append(step)
                if owner:
                    self.own.add(step.word)
        self.choices = [(s.fields[0], s.fields[1], tuple(int(v) for v in s.fields[2:6])) for s in self.all('choice')]
        self.verdicts = {s.fields[0]: (s.fields[1], s.fields[2]) for s in self.all('verdict')}

    def matches(self, expected, text):
        """Whether text reads as expected, each {blank} in it standing for what its pattern matches."""
        blanks = {s.fields[0]: s.fields[1] for s in self.all('blank')}
        parts = re.split(r'\{(\w+)\}', expected)
        pattern = ''.join(blanks[p] if i % 2 and p in blanks else re.escape(p if i % 2 == 0 else '{' + p + '}')
                          for i, p in enumerate(parts))
        return re.fullmatch(pattern, text) is not None

    def all(self, word):
        return [s for s in self.steps if s.word == word]

    def has(self, word, *fields):
        """Whether this system's own lines hold that exception (with those first fields)."""
        return any(s.system and list(s.fields[:len(fields)]) == list(fields) for s in self.all(word))

    def actions(self):
        """The steps that do something, in order."""
        return [s for s in self.steps if s.word not in DECLARATIONS]

    def said_question(self, name, count, symbols):
        """What is said of a question; symbols: each choice's symbol by its key."""
        text = self.all('said-question')[0].fields[0].replace('{name}', name).replace('{count}', count)
        for key, symbol in symbols.items():
            text = text.replace('{' + key + '}', symbol)
        return text

    def framed(self, controls):
        """A dialog's controls as (depth, control). A frame of a role this system's frames-hold line
        names comes before the controls after the frame before it, and holds them; other frames
        follow their controls as siblings."""
        holding = set(next((s.fields for s in self.all('frames-hold')), []))
        framed, pending = [], []
        for c in controls:
            if c.role not in FRAMES:
                pending.append(c)
            elif c.role in holding:
                framed += [(0, c)] + [(1, p) for p in pending]
                pending = []
            else:
                framed += [(0, p) for p in pending] + [(0, c)]
                pending = []
        return framed + [(0, p) for p in pending]
